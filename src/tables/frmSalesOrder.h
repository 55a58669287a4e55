#pragma once
// The supplier order window ("Sales Order"): an order placed with a supplier, numbered per
// register over every company, kept in SO_Header_Tbl / SO_Details_Tbl.
//
// A DocumentForm on an OrderLineGrid whose total is "Sales Order Amt". Its rows offer the
// products (ProductTbl) that carry the supplier's name, look a code or a name up among the
// session company's products, add a row once a row's code and name are both filled, and
// refuse a rate of "0". A supplier that SupplierTbl does not hold can be added on the spot,
// with the session's company code. Leaving the register box proposes the register's next
// number while adding, and while editing only when the register differs from the stored one.
//
// Public: the DocumentForm methods, and RetriveData(entry_no), which the supplier order list
// calls after showing the window, with an order's SOENum as text.
#include "billing/DocumentForm.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class OrderLineGrid;

class frmSalesOrder : public DocumentForm {
    Q_OBJECT
public:
    explicit frmSalesOrder(QWidget* parent = nullptr);

    void clear_data() override;
    void RetriveData(const QString& entry_no) override;

    OrderLineGrid* lines() const;

    // Header (Frame1)
    QComboBox* cmbSOReg;
    QLineEdit* txtSONo;
    QDateEdit* DtpSODate;
    QComboBox* cmbSuppName;
    QLineEdit* txtSOAmt;
    // Button frame (Frame2), beside the pattern's buttons
    QPushButton* cmdSearch;
    QPushButton* cmdPrint;

protected:
    bool event(QEvent* e) override;
    void init_lists() override;
    bool check_header(bool updating) override;
    DocumentStore::Values header_values() const override;
    void show_header(const orbisk::data::Recordset& header) override;
    DocumentStore::Lines line_values() const override;
    void register_lost_focus() override;
    void new_document() override;
    void cmdAdd_Click() override;
    void cmdEdit_Click() override;

private:
    void cmbSuppName_LostFocus();
    void cmdPrint_Click();

    QString stored_register_;  // the register of the order on screen, as stored
};
