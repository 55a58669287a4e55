#pragma once
// The kitchen order ticket window ("K.O.T"): a customer, a date, a ticket number and lines of
// items with quantity and rate, kept in PO_Header_Tbl / PO_Details_Tbl.
//
// An OrderForm on an OrderLineGrid whose total is "KOT Amount". Every ticket of every
// company and register is numbered in one series (the highest PoNo of the table plus one),
// proposed by Add; the number box takes no typing. The register list is hidden and never
// picked, so tickets carry an empty register. Save, Update and Delete each write in one
// transaction; the new ticket's key is the key of the header just inserted.
//
// Public: the DocumentForm methods, and RetriveData(entry_no), which the ticket list calls
// after showing the window, with a ticket's POENum as text.
#include "tables/OrderForm.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

class FrmPurchaseOrder : public OrderForm {
    Q_OBJECT
public:
    explicit FrmPurchaseOrder(QWidget* parent = nullptr);

    void clear_data() override;

    // Header (Frame1)
    QLineEdit* txtPoNo;
    QDateEdit* dtpPoDate;
    QComboBox* cmbCustName;
    QLineEdit* txtPOAmount;
    QComboBox* cmbPoReg;

protected:
    void init_lists() override;
    bool check_header(bool updating) override;
    DocumentStore::Values header_values() const override;
    void show_header(const orbisk::data::Recordset& header) override;
    void next_doc_no() override;
    void register_lost_focus() override {}
    void new_document() override;
    void cmdAdd_Click() override;
    void cmdEdit_Click() override;

private:
    void cmbCustName_LostFocus();
};
