#pragma once
// The petty-cash window "Petty - Cash Receipt": small cash movements, one PettyCashTbl row
// each, in the registers "Cash Payment" and "Cash Receipt", numbered per company and
// register. It adds, changes and deletes entries, opens the petty-cash list to find one
// again, and prints the entry on screen as a voucher (frmCryPettyCash).
//
// Public: FillPageData(key), which the petty-cash list calls after showing the window, and
// lblPCEnum, the hidden label with the key of the entry on screen, which the voucher print
// reads.
//
// Every save, update and delete is one transaction; a write that fails or is refused leaves
// the window as it was, with what was typed, and says so.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

#include "session/event_guard.h"
#include "session/mode_buttons.h"

class QCloseEvent;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmPettyCash : public QWidget, public ModeButtons {
    Q_OBJECT
public:
    explicit frmPettyCash(QWidget* parent = nullptr);
    ~frmPettyCash() override;

    // Shows the entry with that key (of any company); "No Record Found" when there is none.
    // Neither the mode nor the inputs' state changes.
    void FillPageData(qint64 entry_key);

    // The mode the buttons show.
    EntryMode mode() const { return button_mode(); }

    QFrame* Frame1;
    QComboBox* cmbRegister;
    QDateEdit* DtpPCDate;
    QLineEdit* txtDocNo;
    QLineEdit* txtAmount;
    QLineEdit* txtCashFromTo;
    QLineEdit* txtLedger;
    QPlainTextEdit* txtNarration;
    QLabel* lblPCEnum;
    QFrame* Frame2;
    // cmdAdd ... cmdClose: ModeButtons.
    QPushButton* cmdRetrive;
    QPushButton* cmdPrint;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void set_mode(const QString& keyword);
    void clear_entry();
    void enable_inputs();
    void disable_inputs();
    void next_doc_no();
    void cmbRegister_LostFocus();

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdRetrive_Click();

    // The number box as a whole number of the series; false (with a message and the focus
    // on the box) when it is none.
    bool doc_number(qint64& number);
    // The amount as the column takes it; false (with a message) when it cannot be stored.
    bool amount_value(QVariant& amount);
    // The entry's columns as save and update write them.
    struct Columns {
        QStringList names;
        QVariantList values;
    };
    bool entry_columns(Columns& c);
    void forget_loaded();

    QLabel* label(const char* name, const char* text, int left, int top, int width);
    // A one-line box of the entry frame and, in the same row at its left, its caption.
    struct Caption {
        const char* name;
        const char* text;
        int left, width;
    };
    QLineEdit* line_box(const char* name, const Caption& caption, int left, int top, int width);

    EventGuard guard_;
    // The register and number of the entry loaded from the list, and the register the
    // number box was last numbered for: editing renumbers only an entry moved to another
    // register.
    QString stored_register_;
    QString stored_doc_no_;
    QString numbered_for_;
};
