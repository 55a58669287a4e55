/*
 * Runs a voucher entry window whose tables, queries and captions come from a Setup, so that one
 * body of code serves different kinds of voucher. A voucher is one header row plus, when they
 * apply, a cheque row and a bill row carrying the header's key in RETrackNo. The hidden key box
 * links the parts: RetriveData fills it, Update and Delete need it, and clearing the voucher
 * empties it. Save, Update and Delete each write inside one transaction. set_mode decides which
 * buttons show and whether the boxes can be edited.
 */
#include "vouchers/VoucherForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <climits>
#include <cmath>

#include "platform/data/data.h"
#include "platform/ui/control_array.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "session/fillers.h"
#include "session/session.h"

using namespace orbisk;
using data::DbError;
using data::Recordset;
using ui::Icon;
using ui::num_str;
using ui::val;

namespace {

// These texts are both the choices offered and the values stored in RegisterName. is_bank_register
// compares against the first one, so a changed spelling would also change which vouchers get a
// cheque row.
const QString kBankRegister = QStringLiteral("Bank Register");
const QString kCashRegister = QStringLiteral("Cash Register");

// The voucher's button row: Add, Edit, Delete, Close, Search and Retrive side by side;
// Save and Update in the place of Add, Cancel in the place of Edit.
const ModeButtons::Layout kVoucherRow{120, 1455, 240, 1335, 435, {0, 1, 2, 0, 0, 1, 3, 4}, "cmdSearch", "Sea&rch"};

// Column lists are paired by position with the value lists from bank_values, bill_values and
// header_values: a column added or moved here must be added or moved there too. RETrackNo is left
// out because the writing methods put it in front for the cheque and bill rows, while for the
// header it is the row's own key.
const QStringList kBankColumns{QStringLiteral("BankName"), QStringLiteral("BranchName"), QStringLiteral("ChequeAmount"),
                               QStringLiteral("InstNo"), QStringLiteral("InstDate"), QStringLiteral("CompanyCode")};
const QStringList kBillColumns{QStringLiteral("BillNo"), QStringLiteral("PaymentAmt"), QStringLiteral("CompanyCode")};
const QStringList kHeaderColumns{QStringLiteral("RegisterName"), QStringLiteral("VoucherNo"),
                                 QStringLiteral("VoucherDate"),  QStringLiteral("CustomerName"),
                                 QStringLiteral("ReceivedAmount"), QStringLiteral("Narration"),
                                 QStringLiteral("CompanyCode")};

// Positions and sizes in this window are given in twips and converted here; 315 is the height of a
// one-line box.
void place(QWidget* w, int left, int top, int width, int height = 315)
{
    w->setGeometry(ui::rect_twips(left, top, width, height));
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
              bool shown = true)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    place(l, left, top, width);
    l->setVisible(shown);
    return l;
}

QLineEdit* box(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    place(e, left, top, width);
    return e;
}

// An editable list: the party, register or bill may be a text that is not among the entries.
// NoInsert keeps Enter from adding the typed text to the list.
QComboBox* combo(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is stored as typed: no completion rewrites it (the list still offers its
    // entries).
    c->setCompleter(nullptr);
    place(c, left, top, width);
    return c;
}

QDateEdit* date_box(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setDate(QDate::currentDate());
    place(d, left, top, width);
    return d;
}

QFrame* frame(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    place(f, left, top, width, height);
    return f;
}

// An amount box written into a number column as its text stands: no text at all is no
// amount (NULL), any other text its leading number.
QVariant amount_value(const QString& text)
{
    // A null of type double is bound as SQL NULL, which keeps "no amount entered" apart from an
    // amount of 0.
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<double>());
    return val(text);
}

// The reverse of amount_value for display: NULL becomes an empty box, not a zero, so a voucher
// that is read and written back unchanged keeps its missing amount.
QString amount_text(const QVariant& v) { return v.isValid() && !v.isNull() ? num_str(v.toDouble()) : QString(); }

// The whole number a text holds (blanks around it ignored) within the range of a number
// column, or nothing.
bool whole_number(const QString& text, qlonglong low, int& number)
{
    // Parsed as a 64-bit number first, so that 2147483648 is read properly and then refused by the
    // range test instead of wrapping round in an int. With low = 1, "0" and "-3" are refused as
    // well, and so is "12.5", which is no whole number. On failure number keeps its old value.
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok, 10);
    if (!ok || n < low || n > INT_MAX)
        return false;
    number = int(n);
    return true;
}

// Keys are kept in 64 bits, so 3000000000 survives although it does not fit an int. The way leads
// through a double, which holds whole numbers exactly up to 2^53.
qint64 key_of(const QString& text) { return std::llround(val(text)); }

// A bill number as a number: the whole text (blanks around it ignored) read as a number,
// "07" and "7.0" being 7. False when it is no whole number a bill can have.
bool bill_number(const QString& text, int& number)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::floor(d) || d < INT_MIN || d > INT_MAX)
        return false;
    number = int(d);
    return true;
}

}  // namespace

// Builds the window from top to bottom, then connects the events, then enters the first mode.
// setup is moved into setup_, so the body must read setup_ only. No tab order is set: Tab follows
// the order in which the boxes are created, and moving a creation line moves the box in that
// order.
VoucherForm::VoucherForm(Setup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)),
      guard_(EventGuard::message(EventGuard::data_source_failure()))
{
    setObjectName(setup_.name);
    setWindowTitle(setup_.caption);
    const int width = setup_.size_twips.width();
    // Leaves a margin of 120 twips on both sides of each frame: a window 12000 wide gives frames
    // 11760 wide, starting at 120.
    const int inner = width - 240;
    if (setup_.fixed_size) {
        setFixedSize(ui::px(width), ui::px(setup_.size_twips.height()));
        // No minimise or maximise button in the main window.
        ui::set_border(this, ui::Border::FixedDialog);
    }
    else
        resize(ui::px(width), ui::px(setup_.size_twips.height()));

    // Header.
    grpHeader = frame(this, QStringLiteral("grpHeader"), 120, 120, inner, 1695);
    auto* lblRegister = label(grpHeader, QStringLiteral("lblRegisterName"), QStringLiteral("Register Name"), 120, 240, 1455);
    cmbRegisterName = combo(grpHeader, QStringLiteral("cmbRegisterName"), 1680, 240, 2400);
    cmbRegisterName->addItems({kBankRegister, kCashRegister});
    cmbRegisterName->setCurrentIndex(-1);
    lblRegister->setBuddy(cmbRegisterName);
    // The member is assigned inside the setBuddy argument, here and in the lines like it: the call
    // creates the box as well as tying the caption to it, so removing it would leave the pointer
    // unset.
    label(grpHeader, QStringLiteral("lblVoucherNo"), QStringLiteral("VoucherNo"), 4320, 240, 1095)->setBuddy(
        txtVoucherNo = box(grpHeader, QStringLiteral("txtVoucherNo"), 5520, 240, 1215));
    label(grpHeader, QStringLiteral("lblVoucherDate"), QStringLiteral("Voucher Date"), 6960, 240, 1335)->setBuddy(
        dtpVoucherDate = date_box(grpHeader, QStringLiteral("dtpVoucherDate"), 8400, 240, 1695));
    label(grpHeader, QStringLiteral("lblCustomerName"), setup_.party_caption, 120, 720, 1455)->setBuddy(
        cmbCustomerName = combo(grpHeader, QStringLiteral("cmbCustomerName"), 1680, 720, 4935));
    label(grpHeader, QStringLiteral("lblReceivedAmt"), QStringLiteral("Received Amt"), 6960, 720, 1335)->setBuddy(
        txtReceivedAmt = box(grpHeader, QStringLiteral("txtReceivedAmt"), 8400, 720, 1695));
    label(grpHeader, QStringLiteral("lblNarration"), QStringLiteral("Narration"), 120, 1200, 1455)->setBuddy(
        txtNarration = box(grpHeader, QStringLiteral("txtNarration"), 1680, 1200, inner - 1920));
    // Holds the stored voucher's key as text. Empty means that no stored voucher is on the screen;
    // Update, Delete and the renumbering in cmbRegisterName_LostFocus all test it that way.
    txtRETrackNo = box(grpHeader, QStringLiteral("txtRETrackNo"), 10200, 240, 1095);
    txtRETrackNo->hide();

    // Cheque details.
    grpbankDetails = frame(this, QStringLiteral("grpbankDetails"), 120, 1920, inner, 1215);
    label(grpbankDetails, QStringLiteral("lblBankName"), QStringLiteral("Bank Name"), 120, 240, 1335)->setBuddy(
        txtBankName = box(grpbankDetails, QStringLiteral("txtBankName"), 1560, 240, 3735));
    label(grpbankDetails, QStringLiteral("lblBranchName"), QStringLiteral("Branach Name"), 5520, 240, 1335)->setBuddy(
        txtBranchName = box(grpbankDetails, QStringLiteral("txtBranchName"), 6960, 240, 3735));
    label(grpbankDetails, QStringLiteral("lblChequeDate"), QStringLiteral("Cheque Date"), 120, 720, 1335)->setBuddy(
        dtpChequeDate = date_box(grpbankDetails, QStringLiteral("dtpChequeDate"), 1560, 720, 1695));
    label(grpbankDetails, QStringLiteral("lblChequeNo"), QStringLiteral("Cheque No"), 3480, 720, 1095)->setBuddy(
        txtChequeNo = box(grpbankDetails, QStringLiteral("txtChequeNo"), 4680, 720, 1695));
    label(grpbankDetails, QStringLiteral("lblChequeAmt"), QStringLiteral("Cheque Amt"), 6600, 720, 1185)->setBuddy(
        txtChequeAmt = box(grpbankDetails, QStringLiteral("txtChequeAmt"), 7800, 720, 1695));

    // The bill row under its column heads.
    grpOuter = frame(this, QStringLiteral("grpOuter"), 120, 3240, inner, 1215);
    label(grpOuter, QStringLiteral("lblHeadSrNo"), QStringLiteral("Sr. No"), 240, 120, 735);
    label(grpOuter, QStringLiteral("lblHeadBillNo"), QStringLiteral("Bill No"), 1080, 120, 2055);
    label(grpOuter, QStringLiteral("lblHeadBillAmount"), QStringLiteral("Bill Amount"), 3240, 120, 1695);
    label(grpOuter, QStringLiteral("lblHeadNewPayment"), QStringLiteral("New Payment"), 5040, 120, 1695);
    label(grpOuter, QStringLiteral("lblHeadNewBalance"), QStringLiteral("New Balance"), 6840, 120, 1695, false);
    grpInner = frame(grpOuter, QStringLiteral("grpInner"), 120, 480, inner - 240, 555);
    grpInner->setFrameShape(QFrame::NoFrame);
    lblSrNo = new QLabel(grpInner);
    // The row's controls are named as element 0 of a control array; the window has this one row,
    // so a voucher carries at most one bill.
    lblSrNo->setObjectName(ui::element_name(QStringLiteral("lblSrNo"), 0));
    lblSrNo->setFrameShape(QFrame::Box);
    place(lblSrNo, 120, 120, 735);
    cmbBillNo = combo(grpInner, ui::element_name(QStringLiteral("cmbBillNo"), 0), 960, 120, 2055);
    txtBillAmount = box(grpInner, ui::element_name(QStringLiteral("txtBillAmount"), 0), 3120, 120, 1695);
    txtNewPayment = box(grpInner, ui::element_name(QStringLiteral("txtNewPayment"), 0), 4920, 120, 1695);
    label(grpInner, QStringLiteral("lblPaidAmt"), QStringLiteral("Paid Amt"), 6720, 0, 1095, false);
    txtPaidAmount = box(grpInner, ui::element_name(QStringLiteral("txtPaidAmount"), 0), 6720, 120, 1095);
    label(grpInner, QStringLiteral("lblBalAmt"), QStringLiteral("Bal Amt"), 7920, 0, 1095, false);
    txtBalAmount = box(grpInner, ui::element_name(QStringLiteral("txtBalAmount"), 0), 7920, 120, 1095);
    txtNewBalance = box(grpInner, ui::element_name(QStringLiteral("txtNewBalance"), 0), 9120, 120, 1095);
    for (QWidget* hidden : {static_cast<QWidget*>(txtPaidAmount), static_cast<QWidget*>(txtBalAmount),
                            static_cast<QWidget*>(txtNewBalance)})
        hidden->hide();

    // Buttons.
    Frame4 = frame(this, QStringLiteral("Frame4"), 120, 4560, inner, 855);
    cmdSearch = make_button_row(Frame4, kVoucherRow);
    cmdRetrive = new QPushButton(QStringLiteral("&Retrive"), Frame4);
    cmdRetrive->setObjectName(QStringLiteral("cmdRetrive"));
    // Slot n of the row starts at left + n * pitch. The shared layout fills slots 0 to 4, with
    // Search in the last of them, so this extra button takes slot 5.
    place(cmdRetrive, kVoucherRow.left + 5 * kVoucherRow.pitch, kVoucherRow.top, kVoucherRow.width, kVoucherRow.height);

    // Wraps a method without arguments so that it runs inside guard_, which deals with a failing
    // data source. The inner function copies this and work, so it stays valid after the
    // constructor has returned. Edit and Cancel merely switch the mode and are connected without
    // it.
    auto run = [this](void (VoucherForm::*work)()) { return [this, work] { guard_.run([this, work] { (this->*work)(); }); }; };
    ui::on_click(cmdAdd, run(&VoucherForm::cmdAdd_Click));
    ui::on_click(cmdEdit, [this] { set_mode(QStringLiteral("Edit")); });
    ui::on_click(cmdCancel, [this] { set_mode(QStringLiteral("Cancel")); });
    ui::on_click(cmdSave, run(&VoucherForm::save_data));
    ui::on_click(cmdUpdate, run(&VoucherForm::update_data));
    ui::on_click(cmdDelete, run(&VoucherForm::cmdDelete_Click));
    ui::on_click(cmdRetrive, [this] { cmdRetrive_Click(); });
    ui::on_click(cmdClose, [this] { ui::unload(this); });
    // Search has no action.
    ui::on_lost_focus(cmbRegisterName, run(&VoucherForm::cmbRegisterName_LostFocus));
    ui::on_lost_focus(cmbCustomerName, run(&VoucherForm::cmbCustomerName_LostFocus));
    ui::on_lost_focus(cmbBillNo, run(&VoucherForm::cmbBillNo_LostFocus));
    // The amount received follows the new payment, whoever sets it.
    ui::on_change(txtNewPayment, [this] { txtReceivedAmt->setText(txtNewPayment->text()); });

    // Load.
    set_mode(QStringLiteral("Load"));
}

// A form can be destroyed without a close event, so the guard is stopped here too, before the
// child widgets go and the focus moves among them.
VoucherForm::~VoucherForm() { guard_.stop(); }

void VoucherForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    ui::first_show(this, shown_once_, setup_.maximised, cmdAdd);
}

void VoucherForm::closeEvent(QCloseEvent* e)
{
    // The focus moves while the window goes; its handlers no longer run.
    guard_.stop();
    QWidget::closeEvent(e);
}

// ------------------------------------------------------------------------------ modes

void VoucherForm::set_mode(const QString& keyword)
{
    // Add is the one keyword that empties the voucher; Edit works on what is already on the
    // screen. Save, Cancel, Update and Load all lead back to browsing with the boxes disabled. An
    // unknown keyword leaves mode_ as it was.
    if (keyword == QLatin1String("Add")) {
        clear_voucher();
        ade_hide();
        cmdSave->show();
        cmdUpdate->hide();
        cmdCancel->show();
        cmdSearch->hide();
        cmdClose->hide();
        enable_frames();
        mode_ = Mode::Adding;
    } else if (keyword == QLatin1String("Edit")) {
        ade_hide();
        cmdSave->hide();
        cmdUpdate->show();
        cmdCancel->show();
        cmdSearch->hide();
        cmdClose->hide();
        enable_frames();
        // The number on the screen belongs to the stored register when editing starts.
        // cmbRegisterName_LostFocus compares with this to see whether the voucher has moved to
        // another series.
        numbered_register_ = stored_register_;
        mode_ = Mode::Editing;
    } else if (keyword == QLatin1String("Save") || keyword == QLatin1String("Cancel") ||
               keyword == QLatin1String("Update") || keyword == QLatin1String("Load")) {
        ade_show();
        cus_hide();
        cmdSearch->show();
        cmdClose->show();
        disable_frames();
        mode_ = Mode::Browse;
    }
    cmdRetrive->show();
}

// The bill row is switched through grpInner and not grpOuter, so the column heads keep their
// normal look while the boxes are disabled. The buttons sit in Frame4 and are not affected.
void VoucherForm::enable_frames()
{
    grpHeader->setEnabled(true);
    grpbankDetails->setEnabled(true);
    grpInner->setEnabled(true);
}

void VoucherForm::disable_frames()
{
    grpHeader->setEnabled(false);
    grpbankDetails->setEnabled(false);
    grpInner->setEnabled(false);
}

// Leaves the form as if no voucher had ever been opened: besides the boxes, the key and the
// remembered register and number go, so nothing typed afterwards can be taken for a change to the
// earlier voucher.
void VoucherForm::clear_voucher()
{
    // Both steps are for an editable box: the first drops the selected entry, the second any text
    // typed by hand.
    cmbRegisterName->setCurrentIndex(-1);
    cmbRegisterName->setEditText(QString());
    txtVoucherNo->clear();
    cmbCustomerName->setEditText(QString());
    txtReceivedAmt->clear();
    txtNarration->clear();
    txtBankName->clear();
    txtBranchName->clear();
    txtChequeAmt->clear();
    txtChequeNo->clear();
    lblSrNo->clear();
    cmbBillNo->setEditText(QString());
    txtBillAmount->clear();
    txtNewPayment->clear();
    txtPaidAmount->clear();
    txtBalAmount->clear();
    txtNewBalance->clear();
    dtpVoucherDate->setDate(QDate::currentDate());
    dtpChequeDate->setDate(QDate::currentDate());
    txtRETrackNo->clear();
    stored_register_.clear();
    stored_number_.clear();
}

// ------------------------------------------------------------------------------ events

void VoucherForm::cmdAdd_Click()
{
    // Has to come first: it empties the old voucher before the party list is read, and it enables
    // the header, without which the register box could not take the focus below.
    set_mode(QStringLiteral("Add"));
    fill_combo_paged(cmbCustomerName, setup_.party_list_sql, {company_code}, setup_.party_key, true, setup_.party_column);
    cmbRegisterName->setFocus(Qt::OtherFocusReason);
}

void VoucherForm::cmdDelete_Click()
{
    // Without a key there is no stored voucher to delete. The question to the user is asked in
    // delete_data, after this test.
    if (txtRETrackNo->text().isEmpty()) {
        ui::msg_box(QStringLiteral("Select Data  To Delete"), Icon::Information);
        return;
    }
    delete_data();
}

void VoucherForm::cmdRetrive_Click()
{
    // Showing the list may lead to this form being destroyed; the guarded pointer then turns null
    // and the unload is skipped. The list is shown before this window goes.
    QPointer<VoucherForm> self(this);
    ui::show_window(setup_.list_window);
    if (self)
        ui::unload(self);
}

void VoucherForm::cmbRegisterName_LostFocus()
{
    if (mode_ == Mode::Editing && !txtRETrackNo->text().isEmpty()) {
        // A stored voucher keeps its number while it stays in its series; moved to another
        // series it needs a number there, and moved back it takes its own again.
        const QString reg = cmbRegisterName->currentText();
        // Leaving the box without a change of series keeps the number. Example: a voucher stored
        // as Bank Register 12 is moved to Cash Register and gets the next number there, say 5;
        // passing through the box again keeps 5, and choosing Bank Register again brings 12 back.
        // Letter case does not count as a change.
        if (reg.compare(numbered_register_, Qt::CaseInsensitive) == 0)
            return;
        numbered_register_ = reg;
        if (reg.compare(stored_register_, Qt::CaseInsensitive) == 0) {
            txtVoucherNo->setText(stored_number_);
            return;
        }
    }
    // Reached for a new voucher each time the register box is left, and for a stored one just
    // after a move to another series. A number typed by hand before that is replaced.
    next_doc_no();
}

// Numbers run separately for each company and register. With 41 as the highest stored number the
// box gets 42; with none stored it gets 1. The number is only proposed here, nothing is reserved
// until Save inserts the row. After 2147483647 the box would show 2147483648, which checks_pass
// refuses.
void VoucherForm::next_doc_no()
{
    const QVariant top = db_connection->scalar(
        QStringLiteral("select max(VoucherNo) from %1 where CompanyCode = ? and RegisterName = ?").arg(setup_.header_table),
        {company_code, cmbRegisterName->currentText()});
    txtVoucherNo->setText(top.isValid() ? QString::number(top.toLongLong() + 1) : QStringLiteral("1"));
}

void VoucherForm::cmbCustomerName_LostFocus()
{
    // The list of bills depends on the party, so it is read again each time the party box is left.
    // The party's name is the second bound value, after the company.
    fill_combo_paged(cmbBillNo, setup_.bill_list_sql, {company_code, cmbCustomerName->currentText()}, setup_.bill_key, true,
                     setup_.bill_column, setup_.bill_number_is_number);
}

void VoucherForm::cmbBillNo_LostFocus()
{
    const QString bill = cmbBillNo->currentText();
    if (bill.isEmpty())
        return;
    // The values must stand in the order of the placeholders in the Setup's query: company, bill,
    // then the party if the query asks for it. A numeric bill column gets a real number, so "07"
    // finds bill 7.
    QVariantList params{company_code};
    if (setup_.bill_number_is_number) {
        int number = 0;
        if (!bill_number(bill, number))
            return;  // no bill has such a number
        params << number;
    } else {
        params << bill;
    }
    if (setup_.bill_amount_by_party)
        params << cmbCustomerName->currentText();
    Recordset rs;
    rs.open(setup_.bill_amount_sql, db_connection, params, data::CursorType::ForwardOnly);
    // The amount found is for display: bill_values stores the bill's number and the new payment,
    // not this box.
    if (!rs.eof())
        txtBillAmount->setText(amount_text(rs.field(0)));
}

// ------------------------------------------------------------------------------ writing

bool VoucherForm::checks_pass(int& voucher_no)
{
    // One row of the table below: the finished result of a test, the message for it and the box to
    // go to.
    struct Check {
        bool failed;
        const char* message;
        QWidget* focus;
    };
    // All tests are evaluated while the array is built, in the order written, and the first failed
    // one is reported. Blank tests therefore stand before the range tests: an empty voucher number
    // fails both, and the user sees the simpler message. The whole_number entry also fills
    // voucher_no, which callers may use only when the method returns true.
    const Check checks[] = {
        {cmbRegisterName->currentText().isEmpty(), "Register Name Can't Be Blank", cmbRegisterName},
        {txtVoucherNo->text().isEmpty(), "Voucher No Can't Be Blank", txtVoucherNo},
        {cmbCustomerName->currentText().isEmpty(), "Customer Name Can Not Br Blank", cmbCustomerName},
        {txtReceivedAmt->text().isEmpty(), "Received Amount Can Not Br Blank", txtReceivedAmt},
        {!whole_number(txtVoucherNo->text(), 1, voucher_no), "Voucher No must be a whole number from 1 to 2147483647",
         txtVoucherNo},
        // An amount beyond what a number column holds would be stored as 0. The received
        // amount follows the new payment: a payment too large is named first.
        {ui::too_large(txtNewPayment->text()), "The New Payment is too large to be stored", txtNewPayment},
        {ui::too_large(txtReceivedAmt->text()), "The Received Amt is too large to be stored", txtReceivedAmt},
        {ui::too_large(txtChequeAmt->text()), "The Cheque Amt is too large to be stored", txtChequeAmt},
    };
    for (const Check& c : checks)
        if (c.failed) {
            ui::msg_box(QString::fromLatin1(c.message), Icon::Information);
            c.focus->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

// Same order as kHeaderColumns. The number comes in already parsed by checks_pass, and the
// received amount needs no NULL case because that check refuses an empty box.
QVariantList VoucherForm::header_values(int voucher_no) const
{
    return {cmbRegisterName->currentText(), voucher_no, dtpVoucherDate->date(), cmbCustomerName->currentText(),
            val(txtReceivedAmt->text()), txtNarration->text(), company_code};
}

// Same order as kBankColumns. An empty cheque amount is stored as NULL, while the cheque date
// always has a value because a date box cannot be empty.
QVariantList VoucherForm::bank_values() const
{
    return {txtBankName->text(), txtBranchName->text(), amount_value(txtChequeAmt->text()), txtChequeNo->text(),
            dtpChequeDate->date(), company_code};
}

QVariantList VoucherForm::bill_values() const
{
    return {cmbBillNo->currentText(), amount_value(txtNewPayment->text()), company_code};
}

// Decides whether Save and Update write a cheque row. Blanks around the text are ignored, the
// spelling has to match exactly.
bool VoucherForm::is_bank_register() const { return cmbRegisterName->currentText().trimmed() == kBankRegister; }

// Decides whether a bill row is written; a box holding nothing but blanks counts as no bill.
bool VoucherForm::has_bill() const { return !cmbBillNo->currentText().trimmed().isEmpty(); }

// Brings the voucher's cheque or bill row up to date, adding it when there is none yet, for
// example when a bill is first chosen during an edit. It opens no transaction of its own:
// update_data calls it inside the one that covers the header.
void VoucherForm::write_row(const QString& table, qint64 key, const QStringList& columns, const QVariantList& values)
{
    const QString row_key = db_connection->key_column(table);
    // Taking the lowest row key matters if several rows carry the same RETrackNo: RetriveData
    // sorts by the same column and shows the first, so the row changed is the row that was shown.
    const QVariant first = db_connection->scalar(
        QStringLiteral("select %1 from %2 where RETrackNo = ? and CompanyCode = ? order by %1").arg(row_key, table),
        {key, company_code});
    QStringList cols{QStringLiteral("RETrackNo")};
    cols << columns;
    QVariantList vals{key};
    vals << values;
    if (!first.isValid()) {
        db_connection->insert(table, cols, vals);
        return;
    }
    // For the bill table this gives "RETrackNo = ?, BillNo = ?, PaymentAmt = ?, CompanyCode = ?".
    // The row key is appended to the values last because its placeholder stands in the where
    // clause.
    QStringList sets;
    for (const QString& c : cols)
        sets << c + QStringLiteral(" = ?");
    vals << first;
    db_connection->execute(
        QStringLiteral("update %1 set %2 where %3 = ?").arg(table, sets.join(QStringLiteral(", ")), row_key), vals);
}

// A write that failed: a lost connection or a busy database says so plainly (nothing was
// stored, the entry stays), as every window does; any other failure gives what and the
// driver's text.
void VoucherForm::report(const QString& what, const DbError& error)
{
    // An empty outage text means some other failure; only then are the caller's sentence and the
    // driver's message shown.
    const QString outage = data::outage_text(error);
    ui::msg_box(outage.isEmpty() ? what + QStringLiteral("\n") + error.text() : outage, Icon::Critical);
}

// Stores a new voucher. The checks run before the transaction starts, so no message box waits for
// the user while it is open. The key box is not filled afterwards: to change the voucher just
// saved, it has to be opened with Retrive.
void VoucherForm::save_data()
{
    int voucher_no = 0;
    if (!checks_pass(voucher_no))
        return;
    try {
        // Leaving the block without commit undoes the work, so an exception from a later insert
        // also removes the header already added.
        data::Transaction tx(db_connection);
        // The key of the very row just added, also when its number repeats in the series.
        const qint64 key = db_connection->insert(setup_.header_table, kHeaderColumns, header_values(voucher_no));
        if (is_bank_register()) {
            // The key goes in front of both lists, which keeps columns and values in step. A plain
            // insert is enough, because a header key created a moment ago has no cheque row yet.
            QStringList cols{QStringLiteral("RETrackNo")};
            cols << kBankColumns;
            QVariantList vals{key};
            vals << bank_values();
            db_connection->insert(setup_.bank_table, cols, vals);
        }
        if (has_bill()) {
            QStringList cols{QStringLiteral("RETrackNo")};
            cols << kBillColumns;
            QVariantList vals{key};
            vals << bill_values();
            db_connection->insert(setup_.bill_table, cols, vals);
        }
        tx.commit();
    } catch (const DbError& e) {
        report(QStringLiteral("The voucher was not saved; nothing of it was stored. It is still on the screen."), e);
        return;
    }
    ui::msg_box(QStringLiteral("Data Saved Succussfully"), Icon::Information);
    // Reached only after the commit. A failed save returns earlier, so the form stays in adding
    // with its boxes as typed and Save can be pressed again.
    set_mode(QStringLiteral("Save"));
}

// Overwrites the stored voucher on the screen. The header is updated first because its row count
// tells whether the voucher still exists; the cheque and bill rows follow only if it does.
void VoucherForm::update_data()
{
    int voucher_no = 0;
    if (!checks_pass(voucher_no))
        return;
    if (txtRETrackNo->text().isEmpty()) {
        ui::msg_box(QStringLiteral("No stored voucher is on the screen, so nothing was updated. "
                                   "Open the voucher from the list with Retrive first."),
                    Icon::Information);
        return;
    }
    const qint64 key = key_of(txtRETrackNo->text());
    bool vanished = false;  // said once the unit has ended
    try {
        data::Transaction tx(db_connection);
        QStringList sets;
        for (const QString& c : kHeaderColumns)
            sets << c + QStringLiteral(" = ?");
        QVariantList vals = header_values(voucher_no);
        // The seven column values fill the set list; the key and the company then fill the two
        // placeholders of the where clause, in that order.
        vals << key << company_code;
        const int n = db_connection->execute(QStringLiteral("update %1 set %2 where RETrackNo = ? and CompanyCode = ?")
                                                 .arg(setup_.header_table, sets.join(QStringLiteral(", "))),
                                             vals);
        // Without this test write_row could insert cheque and bill rows for a header that is gone.
        // The message waits until the block has ended, so the transaction is not held open while
        // the user reads it.
        if (n == 0) {
            vanished = true;  // rolled back: nothing written
        } else {
            if (is_bank_register())
                write_row(setup_.bank_table, key, kBankColumns, bank_values());
            if (has_bill())
                write_row(setup_.bill_table, key, kBillColumns, bill_values());
            tx.commit();
        }
    } catch (const DbError& e) {
        report(QStringLiteral("The voucher was not updated; the stored voucher is unchanged. "
                              "Your changes are still on the screen."),
               e);
        return;
    }
    if (vanished) {
        ui::msg_box(QStringLiteral("This voucher is no longer stored (it may have been deleted at another "
                                   "workstation), so nothing was updated."),
                    Icon::Information);
        return;
    }
    // What is on the screen is now the stored state. The next edit compares the register with
    // these values, so they change only after a successful commit.
    stored_register_ = cmbRegisterName->currentText();
    stored_number_ = txtVoucherNo->text();
    ui::msg_box(QStringLiteral("Data Update Succussfully"), Icon::Information);
    set_mode(QStringLiteral("Update"));
}

void VoucherForm::delete_data()
{
    if (!ui::ask_yes_no(QStringLiteral("Are you sure  you want to delete Employee "), Icon::Question))
        return;
    const qint64 key = key_of(txtRETrackNo->text());
    try {
        // The header with its cheque and bill rows, as one unit: no row is left behind.
        data::Transaction tx(db_connection);
        // All three tables are cleared whatever the register says, since the voucher may have a
        // cheque or a bill row that the screen no longer shows; deleting nothing is no error.
        for (const QString& table : {setup_.header_table, setup_.bank_table, setup_.bill_table})
            db_connection->execute(QStringLiteral("delete from %1 where RETrackNo = ?").arg(table), {key});
        tx.commit();
    } catch (const DbError& e) {
        report(QStringLiteral("The voucher was not deleted; it is still stored."), e);
        return;
    }
    // Done only after the commit, so a failed delete leaves the voucher on the screen. The emptied
    // key box makes a second press of Delete ask for a voucher instead of repeating the work.
    clear_voucher();
    ui::msg_box(QStringLiteral(" Data deleted successfully"), Icon::Information);
}

// ------------------------------------------------------------------------------ loading

void VoucherForm::RetriveData(const QString& entry_key)
{
    // Reads the header, then the cheque row, then the bill row, and fills the boxes without
    // changing the mode. A return inside leaves only this function passed to the guard.
    guard_.run([&] {
        const qint64 key = key_of(entry_key);
        Recordset header;
        header.open(QStringLiteral("select * from %1 where RETrackNo = ?").arg(setup_.header_table), db_connection, {key});
        // Tested before any box is written, so an unknown key leaves the screen as it was.
        if (header.eof()) {
            ui::msg_box(QStringLiteral("Data Not Found"), Icon::Information);
            return;
        }
        txtRETrackNo->setText(amount_text(header.field(QStringLiteral("RETrackNo"))));
        cmbRegisterName->setEditText(header.text(QStringLiteral("RegisterName")));
        txtVoucherNo->setText(amount_text(header.field(QStringLiteral("VoucherNo"))));
        // A missing voucher date leaves the date box as it stands, since the box has no empty
        // state.
        if (const QDate d = data::to_date(header.field(QStringLiteral("VoucherDate"))); d.isValid())
            dtpVoucherDate->setDate(d);
        cmbCustomerName->setEditText(header.text(QStringLiteral("CustomerName")));
        txtReceivedAmt->setText(amount_text(header.field(QStringLiteral("ReceivedAmount"))));
        txtNarration->setText(header.text(QStringLiteral("Narration")));
        // Taken from the boxes, not from the record, so that later comparisons with the box text
        // match exactly. Both must be set after the boxes are filled.
        stored_register_ = cmbRegisterName->currentText();
        stored_number_ = txtVoucherNo->text();

        // The voucher's own cheque and bill rows; a voucher without one shows empty boxes.
        Recordset bank;
        bank.open(QStringLiteral("select * from %1 where RETrackNo = ? order by %2")
                      .arg(setup_.bank_table, db_connection->key_column(setup_.bank_table)),
                  db_connection, {key});
        // Without a row the boxes are emptied explicitly, as they may still show the voucher
        // opened before. The cheque date falls back to today.
        const bool has_bank = !bank.eof();
        txtBankName->setText(has_bank ? bank.text(QStringLiteral("BankName")) : QString());
        txtBranchName->setText(has_bank ? bank.text(QStringLiteral("BranchName")) : QString());
        txtChequeAmt->setText(has_bank ? amount_text(bank.field(QStringLiteral("ChequeAmount"))) : QString());
        txtChequeNo->setText(has_bank ? bank.text(QStringLiteral("InstNo")) : QString());
        const QDate cheque = has_bank ? data::to_date(bank.field(QStringLiteral("InstDate"))) : QDate();
        dtpChequeDate->setDate(cheque.isValid() ? cheque : QDate::currentDate());

        Recordset bill;
        bill.open(QStringLiteral("select * from %1 where RETrackNo = ? order by %2")
                      .arg(setup_.bill_table, db_connection->key_column(setup_.bill_table)),
                  db_connection, {key});
        if (bill.eof()) {
            cmbBillNo->setEditText(QString());
            txtBillAmount->clear();
            // Emptying the new payment would empty the amount received: the header's stands.
            const QSignalBlocker quiet(txtNewPayment);
            txtNewPayment->clear();
            return;
        }
        cmbBillNo->setEditText(bill.text(QStringLiteral("BillNo")));
        txtBillAmount->clear();
        // Example: a header with 500 received and a bill row with a payment of 450. The box first
        // got 500 from the header; this line triggers the change handler, and the box ends up
        // showing 450.
        txtNewPayment->setText(amount_text(bill.field(QStringLiteral("PaymentAmt"))));
        // The amount received shows the bill row's payment, as the change of the new payment
        // box makes it (also when the box already held that text).
        txtReceivedAmt->setText(txtNewPayment->text());
    });
}
