/*
 * Lists the session company's purchase bills and opens a chosen one in frmPurchase, building on
 * RetrieveDialog for the list and its filter row. Leaving the register box narrows the list and
 * fills the number box for that register; leaving the number box narrows the list further. View
 * does not use the list: it looks the bill up from the two boxes and passes its key on to be
 * opened.
 */
#include "billing/Dialog_PurchaseRetrive.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTreeView>
#include <QLabel>
#include <QPushButton>

#include "billing/frmPurchase.h"
#include "platform/data/data.h"
#include "platform/data/paged_model.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"

using namespace orbisk;
using Kind = RetrieveDialog::Column::Kind;

namespace {

// Every query of the list keeps to the session company's bills.
const QString kBills = QStringLiteral(
    "select PurchaseENum, DocNo, BillNo, SuppName, RegisterName from Purchase_Header_Tbl where CompanyCode = ?");

// A free function, because its result is needed to construct the base class, before any member of
// the dialog exists.
RetrieveDialog::Setup options()
{
    RetrieveDialog::Setup o;
    o.name = QStringLiteral("Dialog_PurchaseRetrive");
    o.caption = QStringLiteral("Retrive Purchase ");
    o.columns = {{QStringLiteral("Entry No"), QStringLiteral("PurchaseENum"), Kind::Number, 1095},
                 {QStringLiteral("Doc No"), QStringLiteral("DocNo"), Kind::Number, 1095},
                 {QStringLiteral("Bill No"), QStringLiteral("BillNo"), Kind::Text, 1695},
                 {QStringLiteral("Supplier Name"), QStringLiteral("SuppName"), Kind::Text, 3255},
                 {QStringLiteral("Register Name"), QStringLiteral("RegisterName"), Kind::Text, 2175}};
    // Receives the entry's key as text; if no frmPurchase window is returned, nothing is loaded.
    o.hand_over = [](QString& key) {
        if (auto* bill = ui::show_window_as<frmPurchase>(QStringLiteral("frmPurchase")))
            bill->RetriveData(key);
    };
    o.child_window = true;
    o.maximised = false;
    o.fixed_border = true;
    o.geometry_twips = QRect(0, 0, 9855, 6465);
    return o;
}

}  // namespace

Dialog_PurchaseRetrive::Dialog_PurchaseRetrive(QWidget* parent) : RetrieveDialog(options(), parent)
{
    Label1 = filter_label(QStringLiteral("Label1"), QStringLiteral("Purchase Register"));
    cmbPurchaseRegister = filter_box(QStringLiteral("cmbPurchaseRegister"), 2175);
    Label2 = filter_label(QStringLiteral("Label2"), QStringLiteral("Doc No"));
    cmbDocNo = filter_box(QStringLiteral("cmbDocNo"), 1215);
    // The register's numbers, a page at a time as the drop-down scrolls.
    numbers_ = number_list(cmbDocNo, QStringLiteral("DocNo"), QStringLiteral("The list could not be read:\n"));
    cmdView = view_button();
    cmdShowAll = show_all_button([this] { show_all(); });
    // Show All stands at the row's right end.
    add_filters({Label1, cmbPurchaseRegister, Label2, cmbDocNo, cmdView});
    filters()->addWidget(cmdShowAll);

    // From the list to the register box, Show All, the number box and View.
    setTabOrder(ListView1, cmbPurchaseRegister);
    // The tab order differs from the order on screen, where Show All comes last. The calls form a
    // chain, each starting from the widget the previous one placed, so they have to stay in this
    // sequence.
    setTabOrder(cmbPurchaseRegister, cmdShowAll);
    setTabOrder(cmdShowAll, cmbDocNo);
    setTabOrder(cmbDocNo, cmdView);

    ui::on_lost_focus(cmbPurchaseRegister, [this] { cmbPurchaseRegister_LostFocus(); });
    ui::on_lost_focus(cmbDocNo, [this] { cmbDocNo_LostFocus(); });
    ui::on_click(cmdView, [this] { cmdView_Click(); });

    load();
}

void Dialog_PurchaseRetrive::load()
{
    // The list is filled first and apart from the register box, so a failure to read the registers
    // is reported while the list stays in use.
    show_all();
    try {
        fill_combo_from_query(cmbPurchaseRegister,
                              QStringLiteral("select distinct RegisterName from Purchase_Header_Tbl "
                                             "where CompanyCode = ? order by RegisterName"),
                              {company_code});
    } catch (const data::DbError& e) {
        list_failed(e);
    }
    // The numbers offered depend on the register, so the box has none until the register box has
    // been left.
    numbers_->clear();
}

// Resets the list but leaves the texts of both boxes alone, so View still works from what was
// picked there.
void Dialog_PurchaseRetrive::show_all() { fill_list(kBills, {company_code}); }

void Dialog_PurchaseRetrive::cmbPurchaseRegister_LostFocus()
{
    const QString reg = cmbPurchaseRegister->currentText();
    // The added condition brings a second question mark, so the register has to follow the company
    // in the values. Show All leads back to the unfiltered list.
    fill_list(kBills + QStringLiteral(" and RegisterName = ?"), {company_code, reg});
    // Filling picks no number.
    fill_numbers(cmbDocNo,
                 QStringLiteral("select distinct DocNo from Purchase_Header_Tbl "
                                "where CompanyCode = ? and RegisterName = ? and DocNo is not null order by DocNo"),
                 {company_code, reg}, QStringLiteral("DocNo"), QStringLiteral("The list could not be read:\n"));
}

void Dialog_PurchaseRetrive::cmbDocNo_LostFocus()
{
    // The register stays part of the condition because the same number may occur in more than one
    // register.
    fill_list(kBills + QStringLiteral(" and RegisterName = ? and DocNo = ?"),
              {company_code, cmbPurchaseRegister->currentText(), number_value(cmbDocNo->currentText())});
}

void Dialog_PurchaseRetrive::cmdView_Click()
{
    // View opens the company's bill of the picked register and number; with none picked, or
    // no such bill, nothing happens.
    if (cmbPurchaseRegister->currentText().isEmpty() || cmbDocNo->currentText().isEmpty())
        return;
    // Stays invalid when no bill matches, which is why a successful look-up is not enough to open
    // an entry. Should several bills share the register and number, the query puts the lowest
    // entry number first.
    QVariant key;
    if (look_up(QStringLiteral("select PurchaseENum from Purchase_Header_Tbl "
                               "where CompanyCode = ? and RegisterName = ? and DocNo = ? order by PurchaseENum"),
                {company_code, cmbPurchaseRegister->currentText(), number_value(cmbDocNo->currentText())},
                QStringLiteral("The list could not be read:\n"), key) &&
        key.isValid())
        open_entry(ui::num_str(key.toDouble()));
}
