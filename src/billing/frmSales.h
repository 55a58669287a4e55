#pragma once
// The counter sales bill window: the full member of the DocumentForm pattern with a LineGrid
// of barcode, item name, quantity, rate and amount (discount, tax and narration boxes hidden).
// Bills are stored in Sales_Header_Tbl / Sales_Details_Tbl, numbered in "Sales Register".
//
// Public: the DocumentForm methods, and RetriveData(entry_no), which the sales bill list and
// the reminder window call after showing the window, with a bill's SalesENum as text.
#include "billing/DocumentForm.h"

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSales : public DocumentForm {
    Q_OBJECT
public:
    explicit frmSales(QWidget* parent = nullptr);
    // The bill's messages; the table order, whose bills are the same bills, shows them too.
    static DocumentForm::Texts bill_texts();
    // The header boxes the table order shares with the bill, for the columns SalesEDate to
    // SalesRemark: what they store (the first of a header's values, in the bill's order) and
    // how a stored header shows in them.
    struct BillHeader {
        QDateEdit* entry_date;
        QComboBox* register_box;
        QComboBox* customer;
        QLineEdit* challan_no;
        QDateEdit* challan_date;
        QLineEdit* bill_no;
        QDateTimeEdit* bill_date;
        QLineEdit* bill_amt;
        QLineEdit* doc_no;
        QComboBox* remark;
    };
    static DocumentStore::Values bill_header_values(const BillHeader& b, const QVariant& doc_no);
    static void show_bill_header(const BillHeader& b, const orbisk::data::Recordset& h);

    void ade_show() override;
    void cus_show() override;
    void clear_data() override;
    void RetriveData(const QString& entry_no) override;

    // Header (Frame1)
    QComboBox* cmbSalesReg;
    QLineEdit* txtDocNo;
    QDateTimeEdit* DtpBillDate;
    QComboBox* cmbCustName;
    QLineEdit* txtBillAmt;
    QComboBox* cmbPaymentMode;
    QLineEdit* txtHDiscount;    // hidden "Discount"
    QLineEdit* txtAdvance;      // hidden "Paid"
    QLineEdit* txtBal;          // hidden "Balance"
    QDateEdit* DtpChallanDate;  // hidden "Delivery Date"
    QLineEdit* txtDicPer;       // hidden "Disc%"
    // Hidden, outside the frames
    QDateEdit* DtpEntryDate;
    QLineEdit* txtBillN0;
    QLineEdit* txtChallanNo;
    QComboBox* cmbSalesRemark;
    // Invoice buttons (Frame2)
    QPushButton* cmdDirectPrint;
    QPushButton* cmdPrint;

protected:
    void init_lists() override;
    bool check_header(bool updating) override;
    DocumentStore::Values header_values() const override;
    void show_header(const orbisk::data::Recordset& header) override;
    void new_document() override;

private:
    BillHeader bill_header() const;
    void cmdDirectPrint_Click();
    void cmdPrint_Click();
};
