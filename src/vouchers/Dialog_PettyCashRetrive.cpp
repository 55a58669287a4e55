/*
 * Describes the petty-cash list as data (columns, size, hand-over) for the RetrieveDialog base and
 * adds the register filter to it. Show All and View both end in fill_list with the same base
 * query; View appends a condition on the register. A picked row goes back through the hand-over
 * function, which turns its key text into a number for the entry window.
 */
#include "vouchers/Dialog_PettyCashRetrive.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "platform/ui/events.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"
#include "vouchers/frmPettyCash.h"

using namespace orbisk;
using Kind = RetrieveDialog::Column::Kind;

namespace {

// Ends in a where clause so that View can append further conditions starting with "and"; the
// company code is therefore the first bound value in each call.
const QString kEntries = QStringLiteral(
    "select PCEnum, DocNo, Register, PCDate, Amount, CashToFrom, Ledger from PettyCashTbl where CompanyCode = ?");

RetrieveDialog::Setup options()
{
    RetrieveDialog::Setup o;
    o.name = QStringLiteral("Dialog_PettyCashRetrive");
    o.caption = QStringLiteral("Petty Cash");
    o.columns = {{QStringLiteral("Entry No"), QStringLiteral("PCENum"), Kind::Number, 1000},
                 {QStringLiteral("Doc No"), QStringLiteral("DocNo"), Kind::Number, 1000},
                 {QStringLiteral("Register"), QStringLiteral("Register"), Kind::Text, 1000},
                 {QStringLiteral("Date"), QStringLiteral("PCDate"), Kind::Date, 3000},
                 {QStringLiteral("Amount"), QStringLiteral("Amount"), Kind::Number, 3000},
                 {QStringLiteral("Description"), QStringLiteral("CashToFrom"), Kind::Text, 1440},
                 {QStringLiteral("Ledger"), QStringLiteral("Ledger"), Kind::Text, 1440}};
    // The key goes over whole: entry keys run past 32767 (and 2^31) in a shop's lifetime.
    o.hand_over = [](QString& key) {
        // A key text that is no whole number opens nothing. The window is shown first, and it is
        // filled only when one of the expected type came back.
        bool ok = false;
        const qint64 k = key.trimmed().toLongLong(&ok);
        if (!ok)
            return;
        if (auto* entry = ui::show_window_as<frmPettyCash>(QStringLiteral("frmPettyCash")))
            entry->FillPageData(k);
    };
    o.child_window = true;
    o.maximised = false;
    o.fixed_border = true;
    o.geometry_twips = QRect(0, 0, 12885, 8475);
    return o;
}

}  // namespace

// Any other text passes through unchanged, and an empty choice stays empty, which View relies on
// to recognise that no register was chosen.
QString Dialog_PettyCashRetrive::stored_register(const QString& choice)
{
    if (choice == QLatin1String("Cash In"))
        return QStringLiteral("Cash Receipt");
    if (choice == QLatin1String("Cash Out"))
        return QStringLiteral("Cash Payment");
    return choice;
}

Dialog_PettyCashRetrive::Dialog_PettyCashRetrive(QWidget* parent) : RetrieveDialog(options(), parent)
{
    Label1 = filter_label(QStringLiteral("Label1"), QStringLiteral("PO Register"));
    cmbRegister = filter_box(QStringLiteral("cmbRegister"), 2175);
    cmbRegister->addItems({QStringLiteral("Cash In"), QStringLiteral("Cash Out")});
    // Adding items to an empty combo box selects the first one; this puts the box back to no
    // choice.
    cmbRegister->setCurrentIndex(-1);
    cmdView = view_button();
    cmdShowAll = show_all_button([this] { cmdShowAll_Click(); });
    add_filters({Label1, cmbRegister, cmdView, cmdShowAll});

    setTabOrder(ListView1, cmbRegister);
    setTabOrder(cmbRegister, cmdView);
    setTabOrder(cmdView, cmdShowAll);

    ui::on_click(cmdView, [this] { cmdView_Click(); });

    // Load.
    cmdShowAll_Click();
}

void Dialog_PettyCashRetrive::cmdShowAll_Click() { fill_list(kEntries, {company_code}); }

void Dialog_PettyCashRetrive::cmdView_Click()
{
    const QString reg = stored_register(cmbRegister->currentText());
    // Entries without a register may hold NULL or an empty text, and "= ?" would not match NULL,
    // so both are asked for explicitly.
    if (reg.isEmpty())  // the entries saved with no register chosen
        fill_list(kEntries + QStringLiteral(" and (Register is null or Register = '')"), {company_code});
    else
        fill_list(kEntries + QStringLiteral(" and Register = ?"), {company_code, reg});
}
