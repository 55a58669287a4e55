#pragma once
// The purchase bill window: a supplier's bill entered line by line, numbered in
// "Purchase Register", stored in Purchase_Header_Tbl / Purchase_Details_Tbl.
//
// A DocumentForm with a LineGrid whose every column shows (discount and tax per cent and
// value, narration), with the purchase look-ups (the session company's items, the code
// trimmed, the name as typed), the quantity and rate checks, and five totals, tax included.
// Purchase numbers are not kept unique. The window keeps a fixed size at the top left of
// the main window.
//
// Public: the DocumentForm methods, and RetriveData(entry_no), which the purchase bill list
// calls after showing the window, with a bill's PurchaseENum as text.
#include "billing/DocumentForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

class frmPurchase : public DocumentForm {
    Q_OBJECT
public:
    explicit frmPurchase(QWidget* parent = nullptr);

    void clear_data() override;
    void RetriveData(const QString& entry_no) override;

    // Header (Frame1)
    QComboBox* cmbPurchaseReg;
    QComboBox* cmbSuppName;
    QComboBox* cmbSoNo;
    QLineEdit* txtBillN0;
    QDateEdit* DtpBillDate;
    QLineEdit* txtBillAmt;
    // Hidden header boxes
    QLineEdit* txtDocNo;
    QDateEdit* DtpEntryDate;
    QLineEdit* txtChallanNo;
    QDateEdit* DtpChallanDate;

protected:
    bool event(QEvent* e) override;
    void init_lists() override;
    bool check_header(bool updating) override;
    DocumentStore::Values header_values() const override;
    void show_header(const orbisk::data::Recordset& header) override;
    void cmdAdd_Click() override;
    void cmdEdit_Click() override;

private:
    // The opening steps that do not fill lists: the frames disabled, the grid as one row.
    void opening_layout();
};
