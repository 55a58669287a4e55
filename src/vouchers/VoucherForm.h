#pragma once
// VoucherForm: the cash voucher window that receipts (frmReceipt) and payments (frmPayment)
// share. A voucher is one header row (register, voucher number, date, party, amount,
// narration), for the bank register one row of cheque details, and at most one row naming
// the bill it settles. The two windows differ only in their tables, their party (customers
// or suppliers), their bills (sales or purchase bills), their caption and size and their
// list window; those differences are a Setup.
//
// Controls, by frame:
//   grpHeader       cmbRegisterName ("Bank Register", "Cash Register"), txtVoucherNo,
//                   dtpVoucherDate, cmbCustomerName (the party), txtReceivedAmt, txtNarration,
//                   the hidden txtRETrackNo (the key of the voucher on show)
//   grpbankDetails  txtBankName, txtBranchName, dtpChequeDate, txtChequeNo, txtChequeAmt
//   grpOuter        the column heads of the bill row, and inside it grpInner, the bill row:
//                   lblSrNo(0), cmbBillNo(0), txtBillAmount(0), txtNewPayment(0) and the
//                   hidden txtPaidAmount(0), txtBalAmount(0), txtNewBalance(0)
//   Frame4          cmdAdd, cmdEdit, cmdDelete, cmdClose, cmdSearch, cmdRetrive; cmdSave and
//                   cmdUpdate in the place of Add, cmdCancel in the place of Edit
//
// Writing: save, update and delete are each one transaction over the three tables. The new
// voucher's key is the key of the row just inserted. The cheque amount and the new payment
// go into number columns as their text stands: an empty box stores NULL, other text its
// leading number. The voucher number must be a whole number from 1 to 2147483647.
#include <QDate>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "session/event_guard.h"
#include "session/mode_buttons.h"

class QCloseEvent;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

class VoucherForm : public QWidget, public ModeButtons {
    Q_OBJECT
public:
    struct Setup {
        QString name;          // the window's object name ("frmReceipt")
        QString caption;       // "Receipt Entry"
        QString header_table;  // REHeaderTbl
        QString bank_table;    // REBankDetailsTbl
        QString bill_table;    // REDetailsTbl
        QString party_caption;  // "Customer Name"
        // The company's parties, in name order (one parameter: the company), the name first and
        // the row's key last (party_key), by which the list reads on as it is scrolled.
        QString party_list_sql;
        QString party_key;
        QString party_column;  // the name column, by which typing completes
        // The party's bill numbers (parameters: the company, the party's name), the number first
        // and the bill's key last (bill_key).
        QString bill_list_sql;
        QString bill_key;
        QString bill_column;  // the number column, by which typing completes
        // A bill's amount: the first row (parameters: the company, the bill number, and the
        // party's name when bill_amount_by_party).
        QString bill_amount_sql;
        bool bill_number_is_number = true;  // the bill is found by a whole number (sales DocNo)
        bool bill_amount_by_party = false;  // and by the party too (a supplier's own bill numbers)
        QString list_window;   // opened by Retrive ("DialogREList")
        QSize size_twips;      // as laid out
        bool fixed_size = true;  // fixed size, no minimise or maximise button
        bool maximised = false;  // opens maximised
    };

    // Loads the voucher with that key (its header, its first bank row and its first bill row).
    void RetriveData(const QString& entry_key);
    void save_data();
    void update_data();
    void delete_data();

    enum class Mode { Browse, Adding, Editing };
    Mode mode() const { return mode_; }

    QFrame* grpHeader;
    QComboBox* cmbRegisterName;
    QLineEdit* txtVoucherNo;
    QDateEdit* dtpVoucherDate;
    QComboBox* cmbCustomerName;
    QLineEdit* txtReceivedAmt;
    QLineEdit* txtNarration;
    QLineEdit* txtRETrackNo;

    QFrame* grpbankDetails;
    QLineEdit* txtBankName;
    QLineEdit* txtBranchName;
    QDateEdit* dtpChequeDate;
    QLineEdit* txtChequeNo;
    QLineEdit* txtChequeAmt;

    QFrame* grpOuter;
    QFrame* grpInner;
    QLabel* lblSrNo;
    QComboBox* cmbBillNo;
    QLineEdit* txtBillAmount;
    QLineEdit* txtNewPayment;
    QLineEdit* txtPaidAmount;
    QLineEdit* txtBalAmount;
    QLineEdit* txtNewBalance;

    QFrame* Frame4;
    QPushButton* cmdSearch;
    QPushButton* cmdRetrive;

protected:
    VoucherForm(Setup setup, QWidget* parent = nullptr);
    ~VoucherForm() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void set_mode(const QString& keyword);
    void next_doc_no();
    void clear_voucher();
    void enable_frames();
    void disable_frames();

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdRetrive_Click();
    void cmbRegisterName_LostFocus();
    void cmbCustomerName_LostFocus();
    void cmbBillNo_LostFocus();

    // The checks of a save and an update, in order; false (with the message and the focus
    // moved) at the first that fails. voucher_no gets the number when all pass.
    bool checks_pass(int& voucher_no);
    QVariantList header_values(int voucher_no) const;
    QVariantList bank_values() const;
    QVariantList bill_values() const;
    bool is_bank_register() const;
    bool has_bill() const;
    // Writes the voucher's bank or bill row: rewrites its first one, or adds one.
    void write_row(const QString& table, qint64 key, const QStringList& columns, const QVariantList& values);
    void report(const QString& what, const orbisk::data::DbError& error);

    Setup setup_;
    Mode mode_ = Mode::Browse;
    EventGuard guard_;
    bool shown_once_ = false;
    // The register and number of the voucher as stored (set by loading and by an update),
    // and the register the number box's number belongs to while editing.
    QString stored_register_, stored_number_, numbered_register_;
};
