/*
 * Lists the current company's vouchers from one header table and hands the key of a chosen one to
 * the voucher window that can load it. The receipt and payment lists differ only in the Setup they
 * pass to VoucherList, which turns it into options for RetrieveDialog, then adds the filter row
 * and runs the query. Opening a voucher goes through the hand_over callback, which shows the
 * window by name and calls its RetriveData.
 */
#include "vouchers/VoucherList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"
#include "vouchers/VoucherForm.h"

using namespace orbisk;
using Kind = RetrieveDialog::Column::Kind;

namespace {

// A free function because its result is an argument of the base constructor, before any member of
// the list exists. The callback captures the window name by copy, so it does not depend on the
// caller's Setup still being alive.
RetrieveDialog::Setup list_options(const QString& name, const QString& caption, const QString& voucher_window,
                                     bool child_window, const QRect& geometry)
{
    // The second string of a column matches a name in the select of VoucherList's constructor, so
    // the two change together. Bill No is Kind::Empty because that query reads no bill.
    return {.name = name,
            .caption = caption,
            .columns = {{QStringLiteral("Entry No"), QStringLiteral("RETrackNo"), Kind::Number, 1000},
                        {QStringLiteral("Mode"), QStringLiteral("RegisterName"), Kind::Text, 1000},
                        {QStringLiteral("Voucher No"), QStringLiteral("VoucherNo"), Kind::Number, 1000},
                        {QStringLiteral("Voucher Date"), QStringLiteral("VoucherDate"), Kind::Date, 3000},
                        {QStringLiteral("Bill No"), QString(), Kind::Empty, 1440}},
            .hand_over =
                [voucher_window](QString& key) {
                    // The window is shown first and loaded second; on a null result the key is
                    // dropped and nothing is loaded.
                    if (auto* w = ui::show_window_as<VoucherForm>(voucher_window))
                        w->RetriveData(key);
                },
            .child_window = child_window,
            .maximised = false,
            .geometry_twips = geometry};
}

}  // namespace

// The table name is put into the SQL text because a placeholder cannot stand for a table, so it
// must be a fixed name such as the literals below; the company code is bound.
VoucherList::VoucherList(const Setup& s, QWidget* parent)
    : RetrieveDialog(list_options(s.name, s.caption, s.voucher_window, s.child_window, s.geometry_twips), parent)
{
    lblRegisterName = filter_label(QStringLiteral("lblRegisterName"), QStringLiteral("PO Register"));
    cmbRegisterName = filter_box(QStringLiteral("cmbRegisterName"), 2400);
    cmbRegisterName->setEditable(true);
    cmbRegisterName->setInsertPolicy(QComboBox::NoInsert);
    cmbRegisterName->setCompleter(nullptr);  // what is typed stays as typed
    cmbRegisterName->addItems({QStringLiteral("Bank Register"), QStringLiteral("Cash Register")});
    // Adding items to an empty box selects the first one; -1 leaves it blank.
    cmbRegisterName->setCurrentIndex(-1);
    lblRegisterName->setBuddy(cmbRegisterName);
    cmdView = view_button();
    add_filters({lblRegisterName, cmbRegisterName, cmdView});
    // The register box and View have no action.

    // Load: the company's vouchers.
    fill_list(QStringLiteral("select RETrackNo, RegisterName, VoucherNo, VoucherDate from %1 where CompanyCode = ? "
                             "order by RETrackNo")
                  .arg(s.header_table),
              {company_code});
}

DialogREList::DialogREList(QWidget* parent)
    : VoucherList({.name = QStringLiteral("DialogREList"),
                   .caption = QStringLiteral("Dialog Caption"),
                   .header_table = QStringLiteral("REHeaderTbl"),
                   .voucher_window = QStringLiteral("frmReceipt"),
                   .child_window = false,
                   .geometry_twips = QRect(0, 0, 9855, 7965)},
                  parent)
{
    // A dialog of its own with a fixed border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Repeats the size in geometry_twips, so change both. At 96 dpi it is 657 by 531 pixels.
    setFixedSize(ui::px(9855), ui::px(7965));
}

// The shared query also reads RETrackNo from PYHeaderTbl, so that table needs the column under
// this same name.
Dialoag_PYList::Dialoag_PYList(QWidget* parent)
    : VoucherList({.name = QStringLiteral("Dialoag_PYList"),
                   .caption = QStringLiteral("Payment List"),
                   .header_table = QStringLiteral("PYHeaderTbl"),
                   .voucher_window = QStringLiteral("frmPayment"),
                   .child_window = true,
                   .geometry_twips = QRect(0, 0, 11130, 7635)},
                  parent)
{
}
