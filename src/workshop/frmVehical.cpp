#include "workshop/frmVehical.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"

using namespace orbisk;

namespace {
const QString kNotUnique = QStringLiteral("Vehical number should be unique");

MasterForm::Setup vehicle_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("frmVehical");
    s.caption = QStringLiteral("Vehical Details");
    s.title = QStringLiteral("Vehical Details");
    s.table = QStringLiteral("VehicalTbl");
    s.company_rows = false;
    s.texts.not_found = QStringLiteral("Vehical Not Found");
    s.texts.name_exists = QStringLiteral("Registration Number already exits");
    s.texts.added = QStringLiteral("Vehical added succussfully");
    s.texts.updated = QStringLiteral("Data update");
    s.texts.ask_delete = QStringLiteral("Are you sure  you want to delete Vehical ");
    s.texts.update_failed = QStringLiteral("uk ");
    s.width_twips = 13590;
    s.height_twips = 9345;
    s.list_headers = QStringList{QStringLiteral("Reg. No")};
    // The search box keeps its text when the boxes are emptied.
    s.clear_search = false;
    // Update is reached only through Edit, which needs a vehicle on show.
    s.update_checks_entry_no = false;
    return s;
}
}  // namespace

frmVehical::frmVehical(QWidget* parent) : MasterForm(vehicle_setup(), parent)
{
    txtVehicalENum = entry_box(QStringLiteral("txtVehicalENum"), QStringLiteral("VehicalENum"));
    // Owner and model: a known name picked, or any name typed; emptying the boxes leaves them.
    cmbCustName = combo_box(QStringLiteral("cmbCustName"), QStringLiteral("Cust. Name"), QStringLiteral("CustName"),
                            {.clear = Clear::Keep});
    cmbVehicalName = combo_box(QStringLiteral("cmbVehicalName"), QStringLiteral("Vehical Name"), QStringLiteral("VehicalName"),
                               {.clear = Clear::Keep});
    // The registration number is the name the list shows and the search matches.
    txtRegNo = name_box(QStringLiteral("txtRegNo"), QStringLiteral("Reg. No"), QStringLiteral("RegNo"));
    txtEngNo = text_box(QStringLiteral("txtEngNo"), QStringLiteral("Engine No"), QStringLiteral("EngNo"));
    txtVinNo = text_box(QStringLiteral("txtVinNo"), QStringLiteral("Vin No"), QStringLiteral("VinNo"));
    txtChasisNo = text_box(QStringLiteral("txtChasisNo"), QStringLiteral("Chasis No"), QStringLiteral("ChasisNo"));
    txtColor = text_box(QStringLiteral("txtColor"), QStringLiteral("Color"), QStringLiteral("Color"));

    // The opener buttons share one place above the button row; each shows while its box has
    // the focus. They take no focus themselves, so a click or their access key reaches them
    // while the box still holds the focus.
    // The registration column is wider than the list.
    ListView1->setColumnWidth(0, ui::px(3855));

    cmdCustomer = new QPushButton(QStringLiteral("Custo&mer"), frame_main);
    cmdCustomer->setObjectName(QStringLiteral("cmdCustomer"));
    cmdVehicalName = new QPushButton(QStringLiteral("&Vehical Name"), frame_main);
    cmdVehicalName->setObjectName(QStringLiteral("cmdVehicalName"));
    for (QPushButton* b : {cmdCustomer, cmdVehicalName}) {
        b->setGeometry(ui::rect_twips(6480, 6000, 2175, 525));
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }

    save_checks = {{cmbCustName, QStringLiteral("Customer Name Can't Be Blank")},
                   {cmbVehicalName, QStringLiteral("Please Select Vehical Name")},
                   {txtRegNo, QStringLiteral("Registration name can not empty"), true, ui::Icon::None}};
    update_checks = save_checks;
    // A registration number is one vehicle's over the whole table; Update says so as it does
    // for a write the database refuses.
    setup_.duplicates = {{QStringLiteral("RegNo"), txtRegNo, setup_.texts.name_exists, true}};

    // Entering a box refills its list, which empties it, and shows its opener.
    ui::on_got_focus(cmbCustName, [this] {
        guarded([this] { fill_customer_names(cmbCustName); });
        cmdCustomer->show();
    });
    ui::on_lost_focus(cmbCustName, [this] { cmdCustomer->hide(); });
    ui::on_got_focus(cmbVehicalName, [this] {
        guarded([this] { fill_vehicle_models(cmbVehicalName); });
        cmdVehicalName->show();
    });
    ui::on_lost_focus(cmbVehicalName, [this] { cmdVehicalName->hide(); });
    // Nothing is handed over: what is added there is offered here when the box is entered.
    ui::on_click(cmdCustomer, [this] { guarded([] { ui::show_window(QStringLiteral("frmCustomer")); }); });
    ui::on_click(cmdVehicalName, [this] { guarded([] { ui::show_window(QStringLiteral("frmVehicalType")); }); });
    load();
}

void frmVehical::load()
{
    guarded([this] {
        fill_customer_names(cmbCustName);
        fill_vehicle_models(cmbVehicalName);
    });
    MasterForm::load();
}

bool frmVehical::row_on_show() const { return !txtRegNo->text().isEmpty() && !txtVehicalENum->text().isEmpty(); }

void frmVehical::report_update_failure(const data::DbError&) { say_not_unique(); }

// Another vehicle has the registration: the same two boxes as a refused write.
void frmVehical::report_update_duplicate(const DuplicateTest&) { say_not_unique(); }

void frmVehical::say_not_unique()
{
    ui::msg_box(setup_.texts.update_failed, ui::Icon::None);
    ui::msg_box(kNotUnique, ui::Icon::Information);
}
