/*
 * Holds one petty-cash entry on screen and moves it to and from PettyCashTbl. Two things steer it:
 * the mode, which decides the buttons shown, and lblPCEnum, which has text only for an entry
 * loaded from the table. FillPageData sets that key and cmdEdit_Click opens the boxes; Update,
 * Delete and Print then work by the key, while Save inserts without one. Save and Update both take
 * their values from entry_columns, so a number or amount refused there reaches neither statement.
 */
#include "vouchers/frmPettyCash.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <limits>

#include "platform/data/data.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "session/session.h"
#include "vouchers/frmCryPettyCash.h"

using namespace orbisk;
using data::DbError;
using ui::Icon;

namespace {

const QString kTable = QStringLiteral("PettyCashTbl");
const QString kPayment = QStringLiteral("Cash Payment");
const QString kReceipt = QStringLiteral("Cash Receipt");
// The limit is 2147483647: doc_number refuses anything above it and next_doc_no proposes nothing
// above it.
constexpr qint64 kLargestDocNo = std::numeric_limits<qint32>::max();

// The button row: Add, Save and Update share the first place, Edit and Cancel the second;
// then Delete, Close, Retrive and (made by the window) Print.
const ModeButtons::Layout kButtons{120, 1455, 240, 1335, 435, {0, 1, 2, 0, 0, 1, 3, 4}, "cmdRetrive", "&Retrive"};

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::rect_twips(left, top, width, height));
}

// A write that failed: a lost connection or a busy database says so plainly (nothing was
// stored, the entry stays); any other failure gives what and the driver's text.
void write_failed(const QString& what, const DbError& e)
{
    const QString outage = data::outage_text(e);
    ui::msg_box(outage.isEmpty() ? what + QStringLiteral(":\n") + e.text() : outage, Icon::Critical);
}

// Case is ignored here just as in the findText lookup of FillPageData, so both agree on what
// counts as the same register.
bool same_register(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString number_text(const QVariant& v) { return v.isValid() ? ui::num_str(v.toDouble()) : QString(); }

}  // namespace

// The label becomes a child of Frame1, so Frame1 has to exist before the first call; the same
// holds for line_box.
QLabel* frmPettyCash::label(const char* name, const char* text, int left, int top, int width)
{
    auto* l = new QLabel(QString::fromLatin1(text), Frame1);
    l->setObjectName(QString::fromLatin1(name));
    place(l, left, top, width, 315);
    return l;
}

QLineEdit* frmPettyCash::line_box(const char* name, const Caption& caption, int left, int top, int width)
{
    label(caption.name, caption.text, caption.left, top, caption.width);
    auto* box = new QLineEdit(Frame1);
    box->setObjectName(QString::fromLatin1(name));
    place(box, left, top, width, 315);
    return box;
}

frmPettyCash::frmPettyCash(QWidget* parent)
    : QWidget(parent), guard_(EventGuard::message(EventGuard::data_source_failure()))
{
    setObjectName(QStringLiteral("frmPettyCash"));
    setWindowTitle(QStringLiteral("Petty - Cash Receipt"));
    setFixedSize(ui::px(11325), ui::px(6255));
    // A fixed-size child window without minimise and maximise buttons.
    ui::set_border(this, ui::Border::FixedDialog);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    place(Frame1, 120, 120, 11055, 4455);

    label("lblRegister", "Register", 240, 360, 1215);
    cmbRegister = new QComboBox(Frame1);
    cmbRegister->setObjectName(QStringLiteral("cmbRegister"));
    // FillPageData counts on exactly these two fixed items, at index 0 and 1. Whatever stands at
    // index 2 is a register added for one loaded entry.
    cmbRegister->addItems({kPayment, kReceipt});
    cmbRegister->setCurrentIndex(-1);
    place(cmbRegister, 1560, 360, 2655, 315);

    label("lblPCDate", "Date", 4560, 360, 855);
    DtpPCDate = new QDateEdit(Frame1);
    DtpPCDate->setObjectName(QStringLiteral("DtpPCDate"));
    DtpPCDate->setCalendarPopup(true);
    DtpPCDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DtpPCDate->setDate(QDate::currentDate());
    place(DtpPCDate, 5520, 360, 1815, 315);

    txtDocNo = line_box("txtDocNo", {"lblDocNo", "Doc No", 7680, 975}, 8760, 360, 2055);
    txtAmount = line_box("txtAmount", {"lblAmount", "Amount", 240, 1215}, 1560, 960, 2655);
    txtCashFromTo = line_box("txtCashFromTo", {"lblCashFromTo", "Cash From / Cash To", 4560, 1815}, 6480, 960, 4335);
    txtLedger = line_box("txtLedger", {"lblLedger", "Ledger", 240, 1215}, 1560, 1560, 9255);

    label("lblNarration", "Narration", 240, 2160, 1215);
    txtNarration = new QPlainTextEdit(Frame1);
    txtNarration->setObjectName(QStringLiteral("txtNarration"));
    txtNarration->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNarration->setTabChangesFocus(true);
    place(txtNarration, 1560, 2160, 9255, 1935);

    lblPCEnum = new QLabel(this);
    lblPCEnum->setObjectName(QStringLiteral("lblPCEnum"));
    lblPCEnum->hide();

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Box);
    place(Frame2, 120, 4700, 11055, 915);
    // Has to come before the handle calls below, which connect the buttons of this row.
    cmdRetrive = make_button_row(Frame2, kButtons);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), Frame2);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    // The places in kButtons run from 0 to 4, so Print takes the next one, index 5, with the same
    // pitch and size.
    place(cmdPrint, kButtons.left + 5 * kButtons.pitch, kButtons.top, kButtons.width, kButtons.height);

    auto handle = [this](QPushButton* b, void (frmPettyCash::*f)()) {
        ui::on_click(b, [this, f] { guard_.run([this, f] { (this->*f)(); }); });
    };
    handle(cmdAdd, &frmPettyCash::cmdAdd_Click);
    handle(cmdEdit, &frmPettyCash::cmdEdit_Click);
    handle(cmdDelete, &frmPettyCash::cmdDelete_Click);
    handle(cmdSave, &frmPettyCash::cmdSave_Click);
    handle(cmdUpdate, &frmPettyCash::cmdUpdate_Click);
    handle(cmdCancel, &frmPettyCash::cmdCancel_Click);
    handle(cmdRetrive, &frmPettyCash::cmdRetrive_Click);
    handle(cmdPrint, &frmPettyCash::cmdPrint_Click);
    ui::on_click(cmdClose, [this] { ui::unload(this); });
    ui::on_lost_focus(cmbRegister, [this] { guard_.run([this] { cmbRegister_LostFocus(); }); });

    // Load.
    set_mode(QStringLiteral("Load"));
    // Boxes start disabled and are opened by Add or Edit. FillPageData can still fill them,
    // because setting text from code does not need an enabled widget.
    disable_inputs();
}

// Stopped here as well as in closeEvent, since a widget can be destroyed without ever receiving a
// close event.
frmPettyCash::~frmPettyCash() { guard_.stop(); }

void frmPettyCash::closeEvent(QCloseEvent* event)
{
    guard_.stop();
    QWidget::closeEvent(event);
}

// ------------------------------------------------------------------------------ modes

void frmPettyCash::set_mode(const QString& keyword)
{
    // Only the buttons change here; the caller pairs this with enable_inputs or disable_inputs.
    // Save, Cancel, Update and Load all lead back to the same resting row, and a keyword outside
    // the list changes nothing.
    const QString k = keyword.trimmed();
    if (k == QLatin1String("Add")) {
        show_adding();
    } else if (k == QLatin1String("Edit")) {
        show_editing();
    } else if (k == QLatin1String("Save") || k == QLatin1String("Cancel") || k == QLatin1String("Update") ||
               k == QLatin1String("Load")) {
        ade_show();
        cus_hide();
    }
}

// The register choice is left as it is, so the next entry starts in the register used last. The
// key goes together with the remembered register and number, so no later click can act on the
// entry just cleared.
void frmPettyCash::clear_entry()
{
    DtpPCDate->setDate(QDate::currentDate());
    txtAmount->clear();
    txtLedger->clear();
    txtCashFromTo->clear();
    txtNarration->clear();
    txtDocNo->clear();
    lblPCEnum->clear();
    forget_loaded();
}

// These three strings describe the loaded row and mean something only beside a key in lblPCEnum,
// so code that empties the label calls this too.
void frmPettyCash::forget_loaded()
{
    stored_register_.clear();
    stored_doc_no_.clear();
    numbered_for_.clear();
}

void frmPettyCash::enable_inputs()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmbRegister, DtpPCDate, txtDocNo, txtAmount, txtCashFromTo,
                                                      txtLedger, txtNarration})
        w->setEnabled(true);
}

void frmPettyCash::disable_inputs()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmbRegister, DtpPCDate, txtDocNo, txtAmount, txtCashFromTo,
                                                      txtLedger, txtNarration})
        w->setEnabled(false);
}

// ------------------------------------------------------------------------------ numbering

// The highest number of the company's register plus one, or 1 for an empty register.
void frmPettyCash::next_doc_no()
{
    try {
        const QVariant top = db_connection->scalar(
            QStringLiteral("select max(DocNo) from PettyCashTbl where Register = ? and CompanyCode = ?"),
            {cmbRegister->currentText(), company_code});
        // With 41 as the highest number the result is 42; a gap lower down is not refilled.
        // Working in double matters at the top end: 2147483647 + 1 is held exactly and caught by
        // the test below, where a 32-bit integer would overflow.
        const double next = top.isValid() ? top.toDouble() + 1 : 1;
        if (next > kLargestDocNo) {
            // No number above the register's highest can be stored: the user types a free one.
            txtDocNo->clear();
            ui::msg_box(QStringLiteral("The register's numbers have reached %1: type a free Doc No from 1 to %1")
                            .arg(kLargestDocNo),
                        Icon::Information);
            return;
        }
        txtDocNo->setText(ui::num_str(next));
    } catch (const DbError& e) {
        ui::msg_box(QStringLiteral("The next Doc No could not be read:\n") + e.text(), Icon::Critical);
    }
}

void frmPettyCash::cmbRegister_LostFocus()
{
    const QString reg = cmbRegister->currentText();
    // An entry being edited keeps its number while it stays in its register; moved to
    // another register it takes that register's next number, and moved back its own again.
    if (mode() == EntryMode::Editing && !lblPCEnum->text().isEmpty()) {
        // Example: entry 7 of Cash Payment is moved to Cash Receipt, whose highest number is 12,
        // and gets 13; moved back, it gets 7 again. Leaving the box without a change returns here,
        // so a number typed by hand is kept.
        if (same_register(reg, numbered_for_))
            return;
        numbered_for_ = reg;
        if (same_register(reg, stored_register_)) {
            txtDocNo->setText(stored_doc_no_);
            return;
        }
    }
    // Outside the editing of a loaded entry, each loss of focus asks for the next number and
    // replaces what stands in the box.
    next_doc_no();
}

// ------------------------------------------------------------------------------ values

bool frmPettyCash::doc_number(qint64& number)
{
    // At most 18 digits fit a qint64, so toLongLong cannot overflow before the range test. " 7 "
    // is accepted as 7; "7a", "-7" and an empty box do not match, become 0 and are refused along
    // with a typed 0.
    static const QRegularExpression digits(QStringLiteral("^\\s*([0-9]{1,18})\\s*$"));
    const auto m = digits.match(txtDocNo->text());
    number = m.hasMatch() ? m.captured(1).toLongLong() : 0;
    if (number < 1 || number > kLargestDocNo) {
        ui::msg_box(QStringLiteral("Doc No must be a whole number from 1 to %1").arg(kLargestDocNo), Icon::Information);
        txtDocNo->setFocus();
        txtDocNo->selectAll();
        return false;
    }
    return true;
}

// The amount box goes into the number column as its text stands: a box without any text is
// no amount, any other text its leading number ("12.50 cash" is 12.5, "abc" is 0). A leading
// number too large for the column is refused rather than stored as 0.
bool frmPettyCash::amount_value(QVariant& amount)
{
    const QString text = txtAmount->text();
    if (text.isEmpty()) {
        // A null value that still carries the type double, which keeps an empty box distinct from
        // an amount of 0.
        amount = QVariant(QMetaType::fromType<double>());
        return true;
    }
    if (ui::too_large(text)) {
        ui::msg_box(QStringLiteral("The Amount is too large to be stored"), Icon::Information);
        txtAmount->setFocus();
        return false;
    }
    amount = ui::val(text);
    return true;
}

bool frmPettyCash::entry_columns(Columns& c)
{
    qint64 number = 0;
    QVariant amount;
    // The number is checked first and a refusal ends the test, so the user gets one message per
    // attempt. Nothing has been put into c by then.
    if (!doc_number(number) || !amount_value(amount))
        return false;
    // Names and values belong together by position, for the insert as well as for the update. A
    // column added here needs its value at the same place in the list below.
    c.names = {QStringLiteral("Register"),  QStringLiteral("DocNo"),      QStringLiteral("PCDate"),
               QStringLiteral("Narration"), QStringLiteral("Ledger"),     QStringLiteral("CashToFrom"),
               QStringLiteral("Amount"),    QStringLiteral("CompanyCode")};
    c.values = {cmbRegister->currentText(), number,           DtpPCDate->date(),
                txtNarration->toPlainText(), txtLedger->text(), txtCashFromTo->text(),
                amount,                      company_code};
    return true;
}

// ------------------------------------------------------------------------------ buttons

void frmPettyCash::cmdAdd_Click()
{
    // Must precede setFocus, because a disabled widget does not take the focus. Leaving the
    // register box is what brings up a Doc No, so the focus starts there.
    enable_inputs();
    clear_entry();
    cmbRegister->setFocus(Qt::OtherFocusReason);
    set_mode(QStringLiteral("Add"));
}

void frmPettyCash::cmdEdit_Click()
{
    enable_inputs();
    set_mode(QStringLiteral("Edit"));
    // Marks the number on screen as belonging to the loaded register, so passing through the
    // register box unchanged does not renumber the entry.
    numbered_for_ = stored_register_;
}

void frmPettyCash::cmdCancel_Click()
{
    set_mode(QStringLiteral("Cancel"));
    disable_inputs();
    // The key is dropped with the text: after Cancel the entry has to be loaded from the list
    // again before Update, Delete or Print can use it.
    clear_entry();
}

void frmPettyCash::cmdSave_Click()
{
    Columns c;
    if (!entry_columns(c))
        return;
    try {
        data::Transaction tx(db_connection);
        db_connection->insert(kTable, c.names, c.values);
        tx.commit();
    } catch (const DbError& e) {
        // The return below skips every change of boxes and mode, so the user can correct the entry
        // and press Save again.
        write_failed(QStringLiteral("The entry was not saved; it is still on screen"), e);
        return;
    }
    disable_inputs();
    set_mode(QStringLiteral("Save"));
    // The new entry's key is not read back: Print, Update and Delete wait until it is loaded
    // from the list (and never act on an entry loaded before).
    lblPCEnum->clear();
    forget_loaded();
    ui::msg_box(QStringLiteral("Record Added"));
}

void frmPettyCash::cmdUpdate_Click()
{
    if (lblPCEnum->text().isEmpty()) {
        ui::msg_box(QStringLiteral("There is no stored entry on screen to update; nothing was changed. "
                                   "Retrive the entry from the list first."),
                    Icon::Information);
        return;
    }
    Columns c;
    if (!entry_columns(c))
        return;
    QStringList sets;
    for (const QString& n : c.names)
        sets << n + QStringLiteral(" = ?");
    QVariantList params = c.values;
    // The set list reads "Register = ?, DocNo = ?, ..." with eight placeholders; the key fills the
    // ninth, in the where clause, and so has to be appended last.
    params << lblPCEnum->text().toLongLong();
    int n = 0;
    try {
        data::Transaction tx(db_connection);
        n = db_connection->execute(
            QStringLiteral("update PettyCashTbl set %1 where PCEnum = ?").arg(sets.join(QStringLiteral(", "))), params);
        if (n > 0)
            tx.commit();
    } catch (const DbError& e) {
        write_failed(QStringLiteral("The entry was not updated; the changes are still on screen"), e);
        return;
    }
    // An update that matches no row raises no error, so the row count is the only sign that the
    // entry has gone. Mode and boxes stay as they are.
    if (n == 0) {
        ui::msg_box(QStringLiteral("This entry is no longer stored (it may have been deleted at another workstation); "
                                   "nothing was changed."),
                    Icon::Information);
        return;
    }
    // The row now holds these values, so they become the basis for the next edit: an entry moved
    // from number 7 to 13 in another register now has 13 as its own number. The key stays, so the
    // entry can be printed at once.
    stored_register_ = cmbRegister->currentText();
    stored_doc_no_ = txtDocNo->text();
    numbered_for_ = stored_register_;
    disable_inputs();
    set_mode(QStringLiteral("Update"));
    ui::msg_box(QStringLiteral("Record Updated"));
}

void frmPettyCash::cmdDelete_Click()
{
    if (lblPCEnum->text().isEmpty())
        return;
    const qint64 key = lblPCEnum->text().toLongLong();
    try {
        // Looked up before the question, so the user is not asked about a row that is already
        // gone.
        if (!db_connection->scalar(QStringLiteral("select PCEnum from PettyCashTbl where PCEnum = ?"), {key}).isValid())
            return;
        if (!ui::ask_yes_no(QStringLiteral("Are you sure  you want to delete Recoed "), Icon::Question))
            return;
        data::Transaction tx(db_connection);
        // The row can still vanish while the question is open. Zero deleted rows are turned into a
        // DbError, which skips the commit and the success message and ends in the catch below.
        if (db_connection->execute(QStringLiteral("delete from PettyCashTbl where PCEnum = ?"), {key}) == 0)
            throw DbError(QStringLiteral("The entry is no longer stored."), DbError::Kind::RowVanished);
        tx.commit();
    } catch (const DbError& e) {
        if (const QString outage = data::outage_text(e); !outage.isEmpty())
            ui::msg_box(outage, Icon::Critical);
        else
            ui::msg_box(QStringLiteral("Record Is  Not Delete"), Icon::Information);
        return;
    }
    ui::msg_box(QStringLiteral(" Data deleted successfully"), Icon::Information);
    // Reached only after the commit. It also empties the key, so a second click on Delete stops at
    // the first test.
    clear_entry();
}

void frmPettyCash::cmdPrint_Click()
{
    if (lblPCEnum->text().isEmpty()) {
        ui::msg_box(QStringLiteral("Please Retrive Date To Print Invoice"));
        return;
    }
    // No key is passed: PrintCryReporte looks this window up by name and reads lblPCEnum, which
    // therefore has to be filled at this point.
    if (auto* print = ui::show_window_as<frmCryPettyCash>(QStringLiteral("frmCryPettyCash")))
        print->PrintCryReporte();
}

void frmPettyCash::cmdRetrive_Click() { ui::show_window(QStringLiteral("Dialog_PettyCashRetrive")); }

// ------------------------------------------------------------------------------ loading

void frmPettyCash::FillPageData(qint64 entry_key)
{
    data::Recordset rs;
    try {
        rs.open(QStringLiteral("select PCEnum, Register, PCDate, Amount, Ledger, CashToFrom, Narration, DocNo "
                               "from PettyCashTbl where PCEnum = ?"),
                db_connection, {entry_key}, data::CursorType::ForwardOnly);
    } catch (const DbError& e) {
        ui::msg_box(QStringLiteral("The entry could not be read:\n") + e.text(), Icon::Critical);
        return;
    }
    // Both early returns come before the first change to a box, so an entry already on screen
    // stays whole and keeps its key.
    if (rs.eof()) {
        ui::msg_box(QStringLiteral("No Record Found"));
        return;
    }
    lblPCEnum->setText(QString::number(entry_key));
    // A register other than the two (an entry saved with none chosen shows none) is shown
    // as it is stored, and written back so by an update.
    const QString reg = rs.text(QStringLiteral("Register"));
    // Takes out the register an earlier entry brought in, so the list holds three items at most.
    while (cmbRegister->count() > 2)
        cmbRegister->removeItem(2);
    // "cash receipt" finds item 1 despite its case, "Other" finds nothing and is appended as item
    // 2, and an empty register selects nothing.
    int i = reg.isEmpty() ? -1 : cmbRegister->findText(reg, Qt::MatchFixedString);
    if (i < 0 && !reg.isEmpty()) {
        cmbRegister->addItem(reg);
        i = cmbRegister->count() - 1;
    }
    cmbRegister->setCurrentIndex(i);
    if (const QDate d = data::to_date(rs.field(QStringLiteral("PCDate"))); d.isValid())
        DtpPCDate->setDate(d);
    txtAmount->setText(number_text(rs.field(QStringLiteral("Amount"))));
    txtLedger->setText(rs.text(QStringLiteral("Ledger")));
    txtCashFromTo->setText(rs.text(QStringLiteral("CashToFrom")));
    txtNarration->setPlainText(rs.text(QStringLiteral("Narration")));
    txtDocNo->setText(number_text(rs.field(QStringLiteral("DocNo"))));
    // Read back from the boxes after they are filled, so later comparisons use the text on screen:
    // a stored "cash receipt" is remembered as "Cash Receipt".
    stored_register_ = cmbRegister->currentText();
    stored_doc_no_ = txtDocNo->text();
    numbered_for_ = stored_register_;
}
