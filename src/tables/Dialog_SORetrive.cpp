/*
 * Lists the current company's rows of SO_Header_Tbl and passes a picked key on to frmSalesOrder.
 * Every list starts from kOrders: show_all runs it bare, and the two lost-focus handlers append
 * conditions to it, so a refill replaces the previous filter and does not add to it. Leaving the
 * register box also refills the number box, which makes the register the first choice and the
 * number the second. The constructor makes the filter boxes before it calls load, because load
 * fills cmbSORegister.
 */
#include "tables/Dialog_SORetrive.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTreeView>

#include "platform/data/data.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"
#include "tables/frmSalesOrder.h"

using namespace orbisk;
using Kind = RetrieveDialog::Column::Kind;

namespace {

// Ends in its where clause so that callers can append " and ..." conditions. Values bind by
// position, the company first.
const QString kOrders = QStringLiteral(
    "select SOENum, SONo, SuppName, RegisterName from SO_Header_Tbl where CompanyCode = ?");

RetrieveDialog::Setup options()
{
    RetrieveDialog::Setup o;
    o.name = QStringLiteral("Dialog_SORetrive");
    o.caption = QStringLiteral("Dialog Caption");
    o.columns = {{QStringLiteral("Entry No"), QStringLiteral("SOENum"), Kind::Number, 1095},
                 {QStringLiteral("Doc No"), QStringLiteral("SONo"), Kind::Number, 1095},
                 {QStringLiteral("Bill No"), QString(), Kind::Empty, 1695},
                 {QStringLiteral("Supplier Name"), QStringLiteral("SuppName"), Kind::Text, 3255},
                 {QStringLiteral("Register Name"), QStringLiteral("RegisterName"), Kind::Text, 2175}};
    o.hand_over = [](QString& key) {
        // A null window means that the key is passed nowhere.
        if (auto* w = ui::show_window_as<frmSalesOrder>(QStringLiteral("frmSalesOrder")))
            w->RetriveData(key);
    };
    o.child_window = true;
    o.maximised = false;
    o.fixed_border = true;
    o.geometry_twips = QRect(2760, 3750, 8925, 8700);
    return o;
}

}  // namespace

Dialog_SORetrive::Dialog_SORetrive(QWidget* parent) : RetrieveDialog(options(), parent)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(p);
    // Without this a child widget would not paint the window colour set above.
    setAutoFillBackground(true);

    Label1 = filter_label(QStringLiteral("Label1"), QStringLiteral("Sales Order Register"));
    Label1->setMinimumWidth(Label1->sizeHint().width());
    cmbSORegister = filter_box(QStringLiteral("cmbSORegister"), 2895);
    Label2 = filter_label(QStringLiteral("Label2"), QStringLiteral("Sales Order No"));
    cmbSoNo = filter_box(QStringLiteral("cmbSoNo"), 1500);
    cmdView = view_button();
    cmdShowAll = show_all_button([this] { show_all(); });
    add_filters({Label1, cmbSORegister, Label2, cmbSoNo, cmdView, cmdShowAll});

    ui::on_lost_focus(cmbSORegister, [this] { cmbSORegister_LostFocus(); });
    ui::on_lost_focus(cmbSoNo, [this] { cmbSoNo_LostFocus(); });

    load();
}

void Dialog_SORetrive::load()
{
    show_all();
    try {
        fill_combo_from_query(cmbSORegister,
                              QStringLiteral("select distinct RegisterName from SO_Header_Tbl "
                                             "where CompanyCode = ? order by RegisterName"),
                              {company_code});
        // No register is chosen at first, in keeping with the unfiltered list that show_all has
        // just asked for.
        cmbSORegister->setCurrentIndex(-1);
    } catch (const data::DbError& e) {
        list_failed(e);
    }
}

void Dialog_SORetrive::show_all() { fill_list(kOrders, {company_code}); }

void Dialog_SORetrive::cmbSORegister_LostFocus()
{
    // The text is compared as it stands, so an empty box asks for orders whose register name is
    // empty.
    const QString reg = cmbSORegister->currentText();
    fill_list(kOrders + QStringLiteral(" and RegisterName = ?"), {company_code, reg});
    try {
        // Orders without a number are left out of this box, and a number held by several orders
        // appears once.
        fill_combo_from_query(cmbSoNo,
                              QStringLiteral("select distinct SONo from SO_Header_Tbl where CompanyCode = ? and "
                                             "RegisterName = ? and SONo is not null order by SONo"),
                              {company_code, reg});
        cmbSoNo->setCurrentIndex(-1);
    } catch (const data::DbError& e) {
        list_failed(e);
    }
}

void Dialog_SORetrive::cmbSoNo_LostFocus()
{
    // With register "A" and number 12 the bound values are the company, "A" and 12. The number is
    // sought only within the register now shown.
    fill_list(kOrders + QStringLiteral(" and RegisterName = ? and SONo = ?"),
              {company_code, cmbSORegister->currentText(), number_value(cmbSoNo->currentText())});
}
