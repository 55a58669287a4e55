/*
 * Sets up the sales bill list and turns a typed bill number into the SalesENum key that the bill
 * window loads. The constructor gives RetrieveDialog the columns and a hand_over callback, builds
 * the filter row, then loads the number list and the bill list, so the controls exist before they
 * are filled. View Bill resolves the number with a query and passes the key to open_found; Show
 * All reruns the list query in number order.
 */
#include "billing/Dialog_SalesRetrive.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTreeView>
#include <QLabel>
#include <QPushButton>

#include "billing/frmSales.h"
#include "platform/data/data.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"

using namespace orbisk;
using Kind = RetrieveDialog::Column::Kind;

namespace {

// The column setup below refers to these field names, so a column added there needs its field in
// this select. The text ends without a where or order by clause, which lets cmdShowAll_Click
// append its own order.
const QString kAllBills = QStringLiteral("select SalesENum, DocNo, BillDate from Sales_Header_Tbl");

}  // namespace

Dialog_SalesRetrive::Dialog_SalesRetrive(QWidget* parent)
    : RetrieveDialog({.name = QStringLiteral("Dialog_SalesRetrive"),
                      .caption = QStringLiteral("Sales List"),
                      .columns = {{QStringLiteral("Entry No"), QStringLiteral("SalesENum"), Kind::Number, 1200},
                                  {QStringLiteral("Bill No"), QStringLiteral("DocNo"), Kind::Number, 1500},
                                  {QStringLiteral("Bill Date"), QStringLiteral("BillDate"), Kind::Date, 3000}},
                      .hand_over =
                          [](QString& key) {
                              // A null result, when no frmSales window can be had, drops the key
                              // without a message here.
                              if (auto* w = ui::show_window_as<frmSales>(QStringLiteral("frmSales")))
                                  w->RetriveData(key);
                          },
                      .child_window = true,
                      .maximised = true,
                      .geometry_twips = QRect(0, 0, 9855, 7965)},
                     parent)
{
    lblDocNo = filter_label(QStringLiteral("lblDocNo"), QStringLiteral("Bill No"));
    cmbDocNo = filter_box(QStringLiteral("cmbDocNo"), 1800);
    cmbDocNo->setEditable(true);
    cmbDocNo->setInsertPolicy(QComboBox::NoInsert);
    // The list holds the company's numbers a page at a time as it scrolls; no completer
    // walks it (one would read every page to find a text that is not there).
    number_list(cmbDocNo, QStringLiteral("DocNo"), QStringLiteral("The bill numbers could not be read:\n"));
    lblDocNo->setBuddy(cmbDocNo);
    cmdView = view_button(QStringLiteral("View &Bill"));
    cmdShowAll = show_all_button([this] { cmdShowAll_Click(); });
    lblSalesRegister = filter_label(QStringLiteral("lblSalesRegister"), QStringLiteral("Sales Register"));
    cmbSalesRegister = filter_box(QStringLiteral("cmbSalesRegister"));
    lblSalesRegister->hide();
    cmbSalesRegister->hide();
    add_filters({lblDocNo, cmbDocNo, cmdView, cmdShowAll, lblSalesRegister, cmbSalesRegister});

    setTabOrder(ListView1, cmdShowAll);
    setTabOrder(cmdShowAll, cmbDocNo);
    setTabOrder(cmbDocNo, cmdView);

    ui::on_click(cmdView, [this] { cmdView_Click(); });

    // Load.
    cmbSalesRegister->addItems({QStringLiteral("Sales Register"), QStringLiteral("Non-Chargable")});
    fill_doc_numbers();
    fill_list(kAllBills);
}

void Dialog_SalesRetrive::fill_doc_numbers()
{
    // The bound company code limits the numbers offered. A typed number of another company can
    // still be found, because the query in cmdView_Click has no company condition.
    fill_numbers(cmbDocNo,
                 QStringLiteral("select distinct DocNo from Sales_Header_Tbl where CompanyCode = ? "
                                "and DocNo is not null order by DocNo"),
                 {company_code}, QStringLiteral("DocNo"), QStringLiteral("The bill numbers could not be read:\n"));
}

void Dialog_SalesRetrive::cmdShowAll_Click() { fill_list(kAllBills + QStringLiteral(" order by DocNo")); }

void Dialog_SalesRetrive::cmdView_Click()
{
    // Text that is not a whole number within the limit skips the query and reaches open_found with
    // an invalid QVariant; a look_up that returns false ends the handler instead.
    qlonglong number = 0;
    QVariant key;
    // Every register and company; the number's own index serves it.
    if (whole_number(cmbDocNo->currentText(), 9e15, number) &&
        !look_up(QStringLiteral("select SalesENum from Sales_Header_Tbl where DocNo = ? limit 1"), {number},
                 QStringLiteral("The bill could not be looked up:\n"), key))
        return;
    open_found(key);
}
