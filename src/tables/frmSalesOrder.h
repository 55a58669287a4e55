#pragma once
// The supplier order window ("Sales Order"): an order placed with a supplier, numbered per
// register over every company, kept in SO_Header_Tbl / SO_Details_Tbl.
//
// An OrderForm on an OrderLineGrid whose total is "Sales Order Amt". Its rows offer the
// products (ProductTbl) that carry the supplier's name, look a code or a name up among the
// session company's products, add a row once a row's code and name are both filled, and
// refuse a rate of "0". A supplier that SupplierTbl does not hold can be added on the spot,
// with the session's company code. Leaving the register box proposes the register's next
// number while adding, and while editing only when the register differs from the stored one.
//
// Public: the DocumentForm methods, and RetriveData(entry_no), which the supplier order list
// calls after showing the window, with an order's SOENum as text.
#include "tables/OrderForm.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

class frmSalesOrder : public OrderForm {
    Q_OBJECT
public:
    explicit frmSalesOrder(QWidget* parent = nullptr);

    void clear_data() override;
    void save_data() override;
    void update_data() override;

    // Header (Frame1)
    QComboBox* cmbSOReg;
    QLineEdit* txtSONo;
    QDateEdit* DtpSODate;
    QComboBox* cmbSuppName;
    QLineEdit* txtSOAmt;

protected:
    void init_lists() override;
    bool check_header(bool updating) override;
    DocumentStore::Values header_values() const override;
    void show_header(const orbisk::data::Recordset& header) override;
    void register_lost_focus() override;
    void new_document() override;
    void cmdAdd_Click() override;
    void cmdEdit_Click() override;

private:
    void cmbSuppName_LostFocus();
    void paint_window();

    // The register and number of the order on screen as stored (set by loading, saving and
    // updating), and while editing the register the number box's number belongs to.
    void remember_stored();
    QString stored_register_, stored_number_, numbered_register_;
};
