#pragma once
// The table order window "Table Sales": the dine-in order of one restaurant table, kept as a
// sales bill (Sales_Header_Tbl / Sales_Details_Tbl) numbered in "Sales Register" with the
// counter bills, the table's name in SONo and "Open" or "Closed" in TableStatus.
//
// The waiter presses "&Table" and picks a table: leaving the table box opens that table's
// open order for editing, or starts a new one ("New Table"). Lines are menu items at
// quantity times rate. "&Save" stores the order (a new one, or the changes); "&Bill" closes
// a stored order that has no unsaved changes and offers to print its invoice.
//
// Guarantees beyond the bill window's pattern:
//   - a table has at most one open order: Save refuses a second one for the same table;
//   - Update writes nothing when the order is no longer stored, or when another workstation
//     changed it after it was opened here (its stored header and lines are compared with
//     those read when it was opened); the window stays in editing with a message;
//   - Bill closes only a stored order whose screen matches what is stored, and offers the
//     print only after the close was written; an order never prints without its number.
//
// Public: the DocumentForm methods and RetriveData(entry_no), which the table order list
// calls after showing the window, with the order's SalesENum as text.
#include <QString>

#include "billing/DocumentForm.h"
#include "billing/frmSales.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
namespace orbisk::data {
class ItemListModel;
}
using ItemListModel = orbisk::data::ItemListModel;

class frmTable : public DocumentForm {
    Q_OBJECT
public:
    explicit frmTable(QWidget* parent = nullptr);

    void clear_data() override;
    void save_data() override;
    void update_data() override;
    void RetriveData(const QString& entry_no) override;

    // Top line
    QComboBox* cmbPoNo;          // the table
    QLineEdit* txtBillAmt;
    QLineEdit* txtDocNo;
    QComboBox* cmbTableStatus;
    // Advanced frame (Frame1)
    QCheckBox* chkShowAdv;
    QComboBox* cmbSalesReg;
    QDateTimeEdit* DtpBillDate;
    QComboBox* cmbCustName;
    QComboBox* cmbPaymentMode;
    QLineEdit* txtHDiscount;
    QLineEdit* txtDicPer;
    // Hidden, stored all the same
    QDateEdit* DtpEntryDate;
    QLineEdit* txtChallanNo;
    QDateEdit* DtpChallanDate;
    QLineEdit* txtBillN0;
    QComboBox* cmbSalesRemark;
    // Buttons of this window (Frame2)
    QPushButton* cmdViewTable;
    QPushButton* cmdDirectPrint;
    QPushButton* cmdPrint;

protected:
    void showEvent(QShowEvent* e) override;
    void load_steps() override;
    void init_lists() override;
    bool check_header(bool updating) override;
    DocumentStore::Values header_values() const override;
    void show_header(const orbisk::data::Recordset& header) override;
    void delete_data() override;
    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdCancel_Click() override;

private:
    frmSales::BillHeader bill_header() const;
    void cmdViewTable_Click();
    void table_lost_focus();
    void find_open_order();
    void close_order();
    void print_bill();
    void cmdDirectPrint_Click();
    void cmdPrint_Click();
    void discount_per_lost_focus();
    void discount_lost_focus();
    // The order as stored (header and lines), read afresh; empty when it is no longer stored.
    QString stored_version(qint64 key) const;
    // The order as the window would write it now.
    QString screen_version() const;
    // Both, after the order on screen was read or written.
    void remember_versions();
    void forget_versions();
    // Moves the focus to a box only when it can take it.
    void focus_if_possible(QWidget* box);
    ItemListModel* items() const;

    QList<QLineEdit*> hidden_line_boxes_;  // row 0's discount and tax boxes
    bool shown_once_ = false;
    bool picking_ = false;                 // the table box was opened by "&Table"
    qint64 version_key_ = 0;
    QString stored_version_;
    QString screen_version_;
};
