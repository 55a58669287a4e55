/*
 * Sets up a RetrieveDialog that lists the session company's PO_Header_Tbl rows and passes the
 * chosen key to FrmPurchaseOrder. options() gives the base class the columns and the hand-over;
 * the constructor adds the filter row and fills the list. After that, Show All and leaving the
 * number box each replace the list through fill_list.
 */
#include "tables/Dialog_PORetrive.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "platform/ui/events.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "session/session.h"
#include "tables/FrmPurchaseOrder.h"

using namespace orbisk;
using Kind = RetrieveDialog::Column::Kind;

namespace {

// Must end inside its where clause: cmbPoNo_LostFocus appends " and PoNo = ?" to it, which an
// order by here would break.
const QString kTickets =
    QStringLiteral("select POENum, PoNo, CustName from PO_Header_Tbl where CompanyCode = ?");

RetrieveDialog::Setup options()
{
    RetrieveDialog::Setup o;
    o.name = QStringLiteral("Dialog_PORetrive");
    o.caption = QStringLiteral("Dialog Caption");
    // The second value of each column names a field of the select in kTickets, so the two must
    // change together; Bill No has no field and stays empty.
    o.columns = {{QStringLiteral("Entry No"), QStringLiteral("POENum"), Kind::Number, 1095},
                 {QStringLiteral("Doc No"), QStringLiteral("PoNo"), Kind::Number, 1095},
                 {QStringLiteral("Bill No"), QString(), Kind::Empty, 1695},
                 {QStringLiteral("Supplier Name"), QStringLiteral("CustName"), Kind::Text, 4000}};
    o.hand_over = [](QString& key) {
        if (auto* w = ui::show_window_as<FrmPurchaseOrder>(QStringLiteral("FrmPurchaseOrder")))
            w->RetriveData(key);
    };
    o.child_window = true;
    o.maximised = true;
    o.geometry_twips = QRect(2760, 3750, 12645, 10695);
    return o;
}

}  // namespace

Dialog_PORetrive::Dialog_PORetrive(QWidget* parent) : RetrieveDialog(options(), parent)
{
    // A fixed dialog border: no minimise or maximise button.
    ui::set_border(this, ui::Border::FixedDialog);
    Label1 = filter_label(QStringLiteral("Label1"), QStringLiteral("PO Register"));
    cmbPoRegister = filter_box(QStringLiteral("cmbPoRegister"), 2895);
    Label2 = filter_label(QStringLiteral("Label2"), QStringLiteral("PO No"));
    cmbPoNo = filter_box(QStringLiteral("cmbPoNo"), 2895);
    cmdView = view_button();
    cmdShowAll = show_all_button([this] { show_all(); });
    add_filters({Label1, cmbPoRegister, Label2, cmbPoNo, cmdView, cmdShowAll});

    ui::on_lost_focus(cmbPoNo, [this] { cmbPoNo_LostFocus(); });

    show_all();
}

// company_code is read at each call, the first one in the constructor, so the session must be set
// before the dialog is made.
void Dialog_PORetrive::show_all() { fill_list(kTickets, {company_code}); }

void Dialog_PORetrive::cmbPoNo_LostFocus()
{
    // The list holds no numbers: an empty box looks for number 0.
    fill_list(kTickets + QStringLiteral(" and PoNo = ?"), {company_code, number_value(cmbPoNo->currentText())});
}
