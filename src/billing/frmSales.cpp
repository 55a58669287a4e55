#include "billing/frmSales.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "billing/invoice_print.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"

using namespace orbisk;
using ui::Icon;
using ui::num_str;
using ui::val;

DocumentForm::Texts frmSales::bill_texts()
{
    DocumentForm::Texts t;
    t.saved = QStringLiteral("Purchase Entry Done succussfully");
    t.saved_icon = Icon::Information;
    t.updated = QStringLiteral("Updated Successfully");
    t.updated_icon = Icon::None;
    t.ask_delete = QStringLiteral("Are you sure  you want to delete Purchase Entry ");
    t.deleted = QStringLiteral(" Data deleted successfully");
    t.delete_failed = QStringLiteral("Transaction  Exist Against This Purchase Entry");
    t.duplicate = QStringLiteral(
        "Invoice Number Already Exist. To Save Invoice either delete old invoice or change the current invoice number");
    t.duplicate_icon = Icon::None;
    t.select_edit = QStringLiteral("Select Data  To Edit");
    t.select_delete = QStringLiteral("Select Data  To Delete");
    t.not_found = QStringLiteral("Data Not Found");
    return t;
}

namespace {

DocumentForm::Setup sales_setup()
{
    DocumentForm::Setup s;
    s.name = QStringLiteral("frmSales");
    s.tables = {QStringLiteral("Sales_Header_Tbl"), QStringLiteral("Sales_Details_Tbl"), QStringLiteral("SalesENum")};
    s.grid = LineGrid::sales_layout();
    s.unique_numbers = true;
    s.list_window = QStringLiteral("Dialog_SalesRetrive");
    s.texts = frmSales::bill_texts();
    return s;
}

const QString kRegister = QStringLiteral("Sales Register");

}  // namespace

frmSales::frmSales(QWidget* parent) : DocumentForm(sales_setup(), parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(ui::px(15855), ui::px(8400));
    place(Frame1, 0, 0, 15735, 1935);
    place(Frame2, 0, 7440, 15735, 855);

    // Header: two visible rows, and a row of boxes the counter bill keeps hidden.
    label(Frame1, "lblSalesReg", QStringLiteral("Sales Register"), 120, 240, 1335);
    cmbSalesReg = list_box(Frame1, "cmbSalesReg", 1560, 240, 2400, 315);

    label(Frame1, "lblDocNo", QStringLiteral("Bill No"), 4200, 240, 855);
    txtDocNo = text_box(Frame1, "txtDocNo", 5160, 240, 1335, 315);

    label(Frame1, "lblBillDate", QStringLiteral("Bill Date"), 6720, 240, 855);
    DtpBillDate = new QDateTimeEdit(Frame1);
    DtpBillDate->setObjectName(QStringLiteral("DtpBillDate"));
    DtpBillDate->setCalendarPopup(true);
    DtpBillDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    place(DtpBillDate, 7680, 240, 2415, 315);

    label(Frame1, "lblCustName", QStringLiteral("Cust. Name"), 120, 840, 1335);
    cmbCustName = entry_combo(Frame1, "cmbCustName", 1560, 840, 4935, 315);

    label(Frame1, "lblBillAmt", QStringLiteral("Bill Amt"), 6720, 840, 855);
    txtBillAmt = text_box(Frame1, "txtBillAmt", 7680, 840, 1815, 315, false);

    label(Frame1, "lblPaymentMode", QStringLiteral("Payment Mode"), 9720, 840, 1335);
    cmbPaymentMode = payment_mode_box(Frame1);
    place(cmbPaymentMode, 11160, 840, 2055, 315);

    auto hidden_box = [this](const char* name, int left) {
        auto* e = new QLineEdit(Frame1);
        e->setObjectName(QString::fromLatin1(name));
        place(e, left, 1440, 1095, 315);
        e->hide();
        return e;
    };
    label(Frame1, "lblHDiscount", QStringLiteral("Discount"), 120, 1440, 855, false);
    txtHDiscount = hidden_box("txtHDiscount", 1080);
    label(Frame1, "lblAdvance", QStringLiteral("Paid"), 2280, 1440, 855, false);
    txtAdvance = hidden_box("txtAdvance", 3240);
    label(Frame1, "lblBal", QStringLiteral("Balance"), 4440, 1440, 855, false);
    txtBal = hidden_box("txtBal", 5400);
    label(Frame1, "lblDicPer", QStringLiteral("Disc%"), 6600, 1440, 855, false);
    txtDicPer = hidden_box("txtDicPer", 7560);
    label(Frame1, "lblChallanDate", QStringLiteral("Delivery Date"), 8760, 1440, 1215, false);
    DtpChallanDate = date_box(Frame1, "DtpChallanDate", false);
    place(DtpChallanDate, 10080, 1440, 1695, 315);
    DtpChallanDate->hide();

    // Hidden controls outside the frames.
    label(this, "lblEntryNo", QStringLiteral("Entry No."), 120, 9000, 855, false);
    place(txtEntryNo, 1080, 9000, 1095, 315);
    label(this, "lblEntryDate", QStringLiteral("Entry Date"), 2280, 9000, 855, false);
    DtpEntryDate = date_box(this, "DtpEntryDate", false);
    place(DtpEntryDate, 3240, 9000, 1455, 315);
    DtpEntryDate->hide();
    label(this, "lblBillN0", QStringLiteral("Bill No"), 4800, 9000, 855, false);
    txtBillN0 = text_box(this, "txtBillN0", 5760, 9000, 1095, 315);
    txtBillN0->hide();
    label(this, "lblChallanNo", QStringLiteral("Challan No."), 6960, 9000, 975, false);
    txtChallanNo = text_box(this, "txtChallanNo", 8040, 9000, 1095, 315);
    txtChallanNo->hide();
    label(this, "lblSalesRemark", QStringLiteral("SalesRemark"), 9240, 9000, 1095, false);
    cmbSalesRemark = sales_remark_box(this);
    place(cmbSalesRemark, 10440, 9000, 2895, 315);
    cmbSalesRemark->hide();

    // Buttons: Add, Save and Update share one place, Edit and Cancel another; the modes
    // never show two of a place at once.
    auto slot = [this](QPushButton* b, int i) { place(b, 120 + i * 1455, 240, 1335, 435); };
    for (QPushButton* b : {cmdAdd, cmdSave, cmdUpdate})
        slot(b, 0);
    for (QPushButton* b : {cmdEdit, cmdCancel})
        slot(b, 1);
    slot(cmdDelete, 2);
    slot(cmdClose, 3);
    slot(cmdRetrive, 4);
    cmdDirectPrint = new QPushButton(QStringLiteral("&Print"), Frame2);
    cmdDirectPrint->setObjectName(QStringLiteral("cmdDirectPrint"));
    slot(cmdDirectPrint, 5);
    cmdPrint = new QPushButton(QStringLiteral("Print Pre&view"), Frame2);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    slot(cmdPrint, 6);
    ui::on_click(cmdDirectPrint, [this] { guarded([this] { cmdDirectPrint_Click(); }); });
    ui::on_click(cmdPrint, [this] { guarded([this] { cmdPrint_Click(); }); });

    number_box_ = txtDocNo;
    register_box_ = cmbSalesReg;
    grid()->set_header_boxes(txtBillAmt, txtHDiscount, txtAdvance, txtBal);
    // A new header discount or advance reworks the totals from the last row.
    ui::on_change(txtHDiscount, [this] { guarded([this] { grid()->header_changed(); }); });
    ui::on_change(txtAdvance, [this] { guarded([this] { grid()->header_changed(); }); });

    load();
}

void frmSales::ade_show()
{
    DocumentForm::ade_show();
    cmdDirectPrint->show();
    cmdPrint->show();
    cmdRetrive->show();
}

void frmSales::cus_show()
{
    DocumentForm::cus_show();
    cmdDirectPrint->hide();
    cmdPrint->hide();
    cmdRetrive->hide();
}

void frmSales::init_lists()
{
    cmbSalesReg->addItem(kRegister);
    cmbSalesReg->setCurrentIndex(-1);
    grid()->set_text(LineGrid::SrNo, 0, QStringLiteral("1"));
    fill_customer_names(cmbCustName);
    DtpBillDate->setDateTime(QDateTime::currentDateTime());
}

void frmSales::clear_data()
{
    enable_ctrl();
    txtEntryNo->clear();
    DtpEntryDate->setDate(QDate::currentDate());
    cmbSalesReg->clear();
    cmbCustName->clear();
    cmbCustName->setEditText(QString());
    txtChallanNo->clear();
    DtpChallanDate->setDate(QDate::currentDate());
    txtBillN0->clear();
    txtBillAmt->clear();
    // Nothing of the previous bill leaks into the next one.
    txtHDiscount->clear();
    txtAdvance->clear();
    txtBal->clear();
    grid()->clear_row0();
    txtDocNo->clear();
    cmbSalesRemark->setEditText(QString());
}

void frmSales::new_document()
{
    cmbPaymentMode->setCurrentIndex(cmbPaymentMode->findText(QStringLiteral("Cash")));
    cmbSalesReg->setCurrentIndex(cmbSalesReg->findText(kRegister));
    cmbCustName->setEditText(QStringLiteral("CounterSales"));
}

bool frmSales::check_header(bool updating)
{
    return filled(txtDocNo->text(), QStringLiteral("Document Number Can Not Blank"), txtDocNo, Icon::Information) &&
           (updating || filled(cmbPaymentMode->currentText(), QStringLiteral("Select Payment Mode"), cmbPaymentMode)) &&
           filled(cmbSalesReg->currentText(), QStringLiteral("Select Purchase Register"), cmbSalesReg) &&
           filled(cmbCustName->currentText(), QStringLiteral("Select Customer"), cmbCustName);
}

DocumentStore::Values frmSales::header_values() const
{
    return bill_header_values(bill_header(), number_value()) +
           DocumentStore::Values{{QStringLiteral("PaymentMode"), cmbPaymentMode->currentText()},
                                 {QStringLiteral("Balance"), val(txtBal->text())},
                                 {QStringLiteral("Advance"), val(txtAdvance->text())},
                                 {QStringLiteral("Discount"), val(txtHDiscount->text())}};
}

void frmSales::show_header(const data::Recordset& h)
{
    txtEntryNo->setText(h.text(QStringLiteral("SalesENum")));
    show_bill_header(bill_header(), h);
    set_combo_text(cmbPaymentMode, h.text(QStringLiteral("PaymentMode")));
    // A table order leaves these empty; they read as empty boxes (0).
    txtBal->setText(number_text(h.field(QStringLiteral("Balance"))));
    txtAdvance->setText(number_text(h.field(QStringLiteral("Advance"))));
    txtHDiscount->setText(number_text(h.field(QStringLiteral("Discount"))));
}

frmSales::BillHeader frmSales::bill_header() const
{
    return {DtpEntryDate, cmbSalesReg, cmbCustName, txtChallanNo, DtpChallanDate,
            txtBillN0,    DtpBillDate, txtBillAmt,  txtDocNo,     cmbSalesRemark};
}

DocumentStore::Values frmSales::bill_header_values(const BillHeader& b, const QVariant& doc_no)
{
    return {
        {QStringLiteral("SalesEDate"), b.entry_date->date()},
        {QStringLiteral("CompanyCode"), company_code},
        {QStringLiteral("RegisterName"), b.register_box->currentText()},
        {QStringLiteral("CustName"), b.customer->currentText()},
        {QStringLiteral("ChallanNo"), b.challan_no->text()},
        {QStringLiteral("ChallanDate"), b.challan_date->date()},
        {QStringLiteral("BillNo"), b.bill_no->text()},
        {QStringLiteral("BillDate"), b.bill_date->dateTime()},
        {QStringLiteral("BillAmt"), val(b.bill_amt->text())},
        {QStringLiteral("DocNo"), doc_no},
        {QStringLiteral("SalesRemark"), b.remark->currentText()},
    };
}

void frmSales::show_bill_header(const BillHeader& b, const data::Recordset& h)
{
    auto date_of = [&h](const char* column) { return data::to_datetime(h.field(QString::fromLatin1(column))); };
    if (const QDateTime d = date_of("SalesEDate"); d.isValid())
        b.entry_date->setDate(d.date());
    set_combo_text(b.register_box, h.text(QStringLiteral("RegisterName")));
    set_combo_text(b.customer, h.text(QStringLiteral("CustName")));
    b.challan_no->setText(h.text(QStringLiteral("ChallanNo")));
    if (const QDateTime d = date_of("ChallanDate"); d.isValid())
        b.challan_date->setDate(d.date());
    b.bill_no->setText(h.text(QStringLiteral("BillNo")));
    if (const QDateTime d = date_of("BillDate"); d.isValid())
        b.bill_date->setDateTime(d);
    b.bill_amt->setText(number_text(h.field(QStringLiteral("BillAmt"))));
    b.doc_no->setText(number_text(h.field(QStringLiteral("DocNo"))));
    b.remark->setEditText(h.text(QStringLiteral("SalesRemark")));
}

void frmSales::RetriveData(const QString& entry_no) { DocumentForm::RetriveData(entry_no); }

void frmSales::cmdDirectPrint_Click()
{
    grid()->calc_line(grid()->last_row());
    // Printing needs a stored bill on screen, as the preview does.
    if (txtEntryNo->text().isEmpty()) {
        ui::msg_box(QStringLiteral("Please Retrive Date To Print Invoice"));
        return;
    }
    print_invoice(num_str(val(txtEntryNo->text())));
}

void frmSales::cmdPrint_Click()
{
    if (txtEntryNo->text().isEmpty()) {
        ui::msg_box(QStringLiteral("Please Retrive Date To Print Invoice"));
        return;
    }
    preview_invoice(num_str(val(txtEntryNo->text())));
}
