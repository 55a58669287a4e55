/*
 * Builds the ticket entry window and supplies the shared document code with what is particular to
 * a ticket: its tables, header values, checks and next number. The constructor hands over the
 * number, register and total boxes and then calls load. The lines live in an OrderLineGrid, which
 * writes their sum into txtPOAmount; header_values reads the amount back from that box. The
 * customer box is locked by cmdEdit_Click and freed by new_document, so a change to one of them
 * has to be matched in the other.
 */
#include "tables/FrmPurchaseOrder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"
#include "tables/OrderLineGrid.h"

using namespace orbisk;

namespace {

constexpr int kWidth = 13700;
constexpr int kHeight = 9345;
// The last ticket number that next_doc_no will propose.
constexpr qint64 kTopNumber = 2147483647;

}  // namespace

// The grid factory has to return an OrderLineGrid, because lines() casts the grid to that type
// without a check.
FrmPurchaseOrder::FrmPurchaseOrder(QWidget* parent)
    : OrderForm(shared_setup(QStringLiteral("FrmPurchaseOrder"),
                             DocumentStore::Tables{QStringLiteral("PO_Header_Tbl"), QStringLiteral("PO_Details_Tbl"),
                                                   QStringLiteral("POENum"), QStringLiteral("RegisterName"),
                                                   QStringLiteral("PoNo")},
                             OrderLineGrid::ticket_layout(), QStringLiteral("Purchase Order Entry Done succussfully"),
                             QStringLiteral("Transaction  Exist Against This PO Entry"),
                             QStringLiteral("Dialog_PORetrive")),
                QStringLiteral("rptPODetails"), parent,
                   [](QWidget* window, LineGrid::Layout layout) -> LineGrid* { return new OrderLineGrid(window, std::move(layout)); })
{
    setWindowTitle(QStringLiteral("K.O.T"));
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    // The grid of ticket_layout lies between the two frames: the header ends at 2055, the grid
    // runs from 2160 to 7755 (2160 + 5595), and the button frame starts at 7920. A change to one
    // height means moving what stands below it.
    place(Frame1, 0, 0, 13575, 2055);
    Frame1->setFrameShape(QFrame::NoFrame);
    place(Frame2, 0, 7920, 13575, 975);

    label(Frame1, "lblPoNo", QStringLiteral("KOT NO"), 360, 360, 1500);
    txtPoNo = new QLineEdit(Frame1);
    txtPoNo->setObjectName(QStringLiteral("txtPoNo"));
    txtPoNo->setEnabled(false);  // Add gives the number
    place(txtPoNo, 1920, 360, 1815, 375);
    auto* date_label = label(Frame1, "lblPoDate", QStringLiteral("PO Date"), 3960, 360, 1000);
    date_label->setToolTip(QStringLiteral("Doc. Date"));
    dtpPoDate = date_box(Frame1, "dtpPoDate");
    dtpPoDate->setToolTip(QStringLiteral("Doc. Date"));
    place(dtpPoDate, 5040, 360, 1815, 375);
    label(Frame1, "lblCustName", QStringLiteral("Cust. Name"), 360, 960, 1500);
    cmbCustName = entry_combo(Frame1, "cmbCustName", 1920, 960, 4935, 360);
    label(Frame1, "lblPOAmount", QStringLiteral("KOT Amount"), 360, 1440, 1500);
    txtPOAmount = text_box(Frame1, "txtPOAmount", 1920, 1440, 1815, 375, false);
    auto* reg_label = label(Frame1, "lblPoReg", QStringLiteral("KOT Register"), 8400, 840, 1500);
    reg_label->hide();
    cmbPoReg = list_box(Frame1, "cmbPoReg", 9960, 840, 3375, 360);
    cmbPoReg->hide();
    auto* entry_label = label(Frame1, "lblEntryNo", QStringLiteral("Entry No."), 8400, 1320, 1500);
    entry_label->hide();

    // Places Close, Retrive, Search and Print from 5400 rightwards, which leaves the three places
    // at 360, 2040 and 3720 for the mode buttons.
    add_order_buttons();
    // Buttons that share a place never show together.
    place(cmdAdd, 360, 240, 1695, 495);
    place(cmdSave, 360, 240, 1695, 495);
    place(cmdEdit, 2040, 240, 1695, 495);
    place(cmdUpdate, 2040, 240, 1695, 495);
    place(cmdDelete, 3720, 240, 1695, 495);
    place(cmdCancel, 3720, 240, 1695, 495);
    ui::on_lost_focus(cmbCustName, [this] { guarded([this] { cmbCustName_LostFocus(); }); });

    number_box_ = txtPoNo;
    register_box_ = cmbPoReg;
    // OrderLineGrid::after_totals writes the sum of the counted rows into this box, except while a
    // document is being filled.
    lines()->set_total_box(txtPOAmount);

    // Comes last because the box pointers have no initial value: an override such as init_lists or
    // clear_data would use them unset if it ran before they were made.
    load();
}

void FrmPurchaseOrder::init_lists()
{
    cmbPoReg->addItem(QStringLiteral("PO Register 2012-13"));
    cmbPoReg->addItem(QStringLiteral("PO Register 2013-14"));
    // A combo box selects the first item added to it while empty, so without this line new tickets
    // would carry the first register.
    cmbPoReg->setCurrentIndex(-1);  // nothing picks a register
    grid()->set_text(LineGrid::SrNo, 0, QStringLiteral("1"));
    fill_customer_names(cmbCustName);
    fill_row0_lists();
}

void FrmPurchaseOrder::clear_data()
{
    disable_ctrl();
    enable_ctrl();
    txtEntryNo->clear();
    dtpPoDate->setDate(QDate::currentDate());
    // Clearing a combo box removes its items as well as its choice, so the register and customer
    // lists stay empty until init_lists fills them again.
    cmbPoReg->clear();
    cmbCustName->clear();
    cmbCustName->setEditText(QString());
    txtPOAmount->clear();
    grid()->clear_rows();
    grid()->setup();
    // Also forgets that row 0 held a stored line and takes the shared code list off its box;
    // fill_row0_lists puts the list back.
    grid()->clear_row0();
    txtPoNo->clear();
}

void FrmPurchaseOrder::next_doc_no()
{
    // One series over every ticket of every company and register.
    try {
        const QVariant top = db_connection->scalar(QStringLiteral("select cast(max(PoNo) as varchar(40)) from PO_Header_Tbl"));
        // An empty table gives null and so number 1. A highest number of 41 gives 42, a fraction
        // is cut off first (41.7 also gives 42), and a negative one counts as 0 and gives 1.
        const double next = top.isValid() && !top.isNull() ? std::max(0.0, std::floor(top.toDouble())) + 1 : 1;
        if (next > kTopNumber) {
            // The box is emptied so that no earlier number stays in it. A highest number of
            // 2147483646 still gives 2147483647; one more ends up here.
            txtPoNo->clear();
            ui::msg_box(QStringLiteral("The ticket numbers have reached %1: no further ticket can be numbered").arg(kTopNumber),
                        ui::Icon::Information);
            return;
        }
        txtPoNo->setText(ui::num_str(next));
    } catch (const data::DbError& e) {
        report_failure(QStringLiteral("The next number could not be read"), e);
    }
}

// Undoes the lock that cmdEdit_Click puts on the customer box.
void FrmPurchaseOrder::new_document() { cmbCustName->setEnabled(true); }

void FrmPurchaseOrder::cmdAdd_Click()
{
    DocumentForm::cmdAdd_Click();
    // Follows the base call because a disabled box cannot take the focus, and an earlier Edit may
    // have left this one disabled.
    cmbCustName->setFocus();
}

void FrmPurchaseOrder::cmdEdit_Click()
{
    // The customer of a stored ticket stays as stored; Add frees the box again.
    cmbCustName->setEnabled(false);
    DocumentForm::cmdEdit_Click();
}

// A new ticket needs only a customer. An update needs the ticket number first and then the
// customer; if the number is missing, the second check is not run and one message appears.
bool FrmPurchaseOrder::check_header(bool updating)
{
    if (!updating)
        return filled(cmbCustName->currentText(), QStringLiteral("Select Supplier From Supplier List"), cmbCustName);
    return filled(txtPoNo->text(), QStringLiteral("PO Number Can Not Blank"), nullptr, ui::Icon::Information) &&
           filled(cmbCustName->currentText(), QStringLiteral("Select Customer From Customer List"), nullptr);
}

DocumentStore::Values FrmPurchaseOrder::header_values() const
{
    // The keys are column names of PO_Header_Tbl. An unpicked register goes in as an empty text
    // through non_null, and the amount is whatever number the total box shows.
    return {
        {QStringLiteral("CompanyCode"), company_code},
        {QStringLiteral("RegisterName"), non_null(cmbPoReg->currentText())},
        {QStringLiteral("CustName"), non_null(cmbCustName->currentText())},
        {QStringLiteral("PoAmount"), ui::val(txtPOAmount->text())},
        {QStringLiteral("PoNo"), number_value()},
        {QStringLiteral("PoDate"), dtpPoDate->date()},
    };
}

void FrmPurchaseOrder::show_header(const data::Recordset& h)
{
    txtEntryNo->setText(number_text(h.field(QStringLiteral("POENum"))));
    const QDate date = data::to_date(h.field(QStringLiteral("PoDate")));
    // A ticket without a valid date leaves the date box as it was.
    if (date.isValid())
        dtpPoDate->setDate(date);
    set_combo_text(cmbCustName, h.text(QStringLiteral("CustName")));
    // Shows the stored amount until the grid next totals its rows and writes their sum over it.
    txtPOAmount->setText(number_text(h.field(QStringLiteral("PoAmount"))));
}

void FrmPurchaseOrder::cmbCustName_LostFocus()
{
    // Row 0 offers the items afresh; what its boxes show stays.
    lines()->show_lists(0, true);
}
