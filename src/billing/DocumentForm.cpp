/*
 * Stores documents made of a header row and line rows, and runs the window that enters them.
 * DocumentStore builds its SQL from the table and column names in Tables and writes header and
 * lines in one transaction. DocumentForm moves between Browse, Adding and Editing through its
 * buttons, checks the entry, and hands the values to the store. RetriveData, insert_document and
 * update_document record which stored line rows the grid holds in lines_of_ and shown_lines_; the
 * next update relies on that pair to leave other lines alone. A subclass must call load() once its
 * controls exist.
 */
#include "billing/DocumentForm.h"
#include "billing/statements.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <cstdlib>

#include "platform/ui/events.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"

using namespace orbisk;
using data::DbError;
using data::Recordset;
using ui::num_str;
using ui::val;

namespace {

// Document numbers are whole numbers from 1 to kTopNumber, which every engine's integer
// column holds and every driver reads back whole.
constexpr qint64 kTopNumber = 2147483647;

// The number box's text as a document number (blanks around it allowed); 0 for any other text.
qint64 document_number(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // Accepting plain digits alone rejects signs, points and exponents, which toLongLong or val
    // might treat differently: "+5", "1.0" and "1e3" all give 0, while " 007 " gives 7.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return 0;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // A digit string too long for 64 bits clears ok, and 2147483648 passes the conversion but
    // fails the upper limit; both end as 0, which callers read as no valid number.
    return ok && n >= 1 && n <= kTopNumber ? n : 0;
}

// Whether the leading number of a box's text is too large for a double (val reads it as 0).
bool overflows(const QString& text)
{
    // Without an exponent a number needs more than 308 digits to pass the largest double;
    // most boxes are decided here, without reading the number.
    if (text.size() <= 308 && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return false;
    // Captures an optional sign, digits with an optional fraction, and an optional exponent,
    // ignoring whatever follows. From "1e400 kg" it takes "1e400".
    static const QRegularExpression leading(QStringLiteral("^[ \\t]*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const auto m = leading.match(text);
    // strtod returns infinity when the value exceeds a double, so "1e400" reports true and "1e300"
    // false. Text without a leading number does not count as an overflow.
    return m.hasMatch() && std::isinf(std::strtod(m.captured(1).toLatin1().constData(), nullptr));
}

}  // namespace

// ------------------------------------------------------------------------------------ store

double DocumentStore::next_number(const QString& reg) const
{
    // Read as text: a driver may read an integer column in 32 bits, and an older database
    // can hold larger numbers (or fractions) than the program now stores.
    const QVariant top = billing_sql::scalar(QStringLiteral("select cast(max(%1) as varchar(40)) from %2 where %3 = ?")
                                                 .arg(t_.number_column, t_.header, t_.register_column),
                                             {reg});
    // A stored 41.7 is floored to 41 and gives 42; a negative maximum is raised to 0 and gives 1.
    // The result stays a double so that next_doc_no can compare values beyond the integer range
    // with kTopNumber.
    return top.isValid() ? std::max(0.0, std::floor(top.toDouble())) + 1 : 1;
}

qint64 DocumentStore::number_owner(const QString& reg, const QVariant& number, qint64 except_key) const
{
    // Table and column names cannot be bound as parameters, so they are placed in the text, while
    // the register and the number are bound.
    QString sql = QStringLiteral("select %1 from %2 where %3 = ? and %4 = ?")
                      .arg(t_.key, t_.header, t_.register_column, t_.number_column);
    QVariantList params{reg, number};
    // An update passes its own key here, otherwise a document keeping its number would clash with
    // itself. A save has no key yet and leaves it 0, which adds no condition.
    if (except_key) {
        sql += QStringLiteral(" and %1 <> ?").arg(t_.key);
        params << except_key;
    }
    const QVariant k = billing_sql::scalar(sql, params);
    // 0 stands for no owner, so this relies on no stored document having the key 0.
    return k.isValid() ? k.toLongLong() : 0;
}

void DocumentStore::insert_lines(qint64 key, const Lines& lines) const
{
    // An empty list would leave "values" with nothing after it, which is not valid SQL. This
    // method opens no transaction of its own: insert and update call it inside theirs.
    if (lines.rows.isEmpty())
        return;
    // The extra place is for the document key, which precedes the line's own columns. With the
    // nine columns of DocumentForm::line_values a row takes 10 values, so a statement holds 90
    // rows, and 200 lines go out as 90, 90 and 20.
    const int per_row = int(lines.columns.size()) + 1;
    // Several lines per statement, within every engine's limit of bound values.
    const int rows_per_statement = std::max(1, 900 / per_row);
    QStringList marks;
    for (int i = 0; i < per_row; ++i)
        marks << QStringLiteral("?");
    const QString one = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    const QString head = QStringLiteral("insert into %1 (%2,%3) values ")
                             .arg(t_.details, t_.key, lines.columns.join(QLatin1Char(',')));
    for (int start = 0; start < lines.rows.size(); start += rows_per_statement) {
        const int end = std::min<int>(int(lines.rows.size()), start + rows_per_statement);
        QStringList groups;
        QVariantList params;
        for (int r = start; r < end; ++r) {
            groups << one;
            // The key comes first because head names the key column first. Appending a
            // QVariantList adds its values one by one, so each row must hold exactly as many
            // values as lines.columns, in the same order, or the values shift against the marks.
            params << key;
            params << lines.rows[r];
        }
        db_connection->execute(head + groups.join(QLatin1Char(',')), params);
    }
}

QString DocumentStore::line_key() const { return db_connection->key_column(t_.details); }

QList<qint64> DocumentStore::line_keys(qint64 key, bool unshown_only) const
{
    QList<qint64> out;
    // coalesce makes a null column count as empty, so a line with either is unshown. The condition
    // is the exact opposite of the one in update's delete, and the two must stay so.
    const QString unshown =
        unshown_only ? QStringLiteral(" and coalesce(%1, '') = ''").arg(t_.shown_line_column) : QString();
    for (const QVariantList& r : db_connection->rows(
             QStringLiteral("select %1 from %2 where %3 = ?%4").arg(line_key(), t_.details, t_.key, unshown), {key}))
        out << r.value(0).toLongLong();
    return out;
}

qint64 DocumentStore::insert(const Values& header, const Lines& lines, QList<qint64>* written) const
{
    QStringList cols;
    QVariantList vals;
    for (const auto& [c, v] : header) {
        cols << c;
        vals << v;
    }
    // Leaving the scope by an exception before commit undoes the header together with its lines,
    // so no header is stored with part of its lines.
    data::Transaction tx(db_connection);
    const qint64 key = db_connection->insert(t_.header, cols, vals);
    insert_lines(key, lines);
    // The header is new, so every line row under its key was written just now and no comparison
    // with older rows is needed, unlike in update.
    if (written)
        *written = lines.rows.isEmpty() ? QList<qint64>{} : line_keys(key);
    tx.commit();
    return key;
}

void DocumentStore::update(qint64 key, const Values& header, const Lines& lines, const QList<qint64>* replaced,
                           QList<qint64>* written) const
{
    QStringList sets;
    QVariantList vals;
    for (const auto& [c, v] : header) {
        sets << c + QStringLiteral(" = ?");
        vals << v;
    }
    // The key goes last because its mark in the where clause follows all the marks of the set
    // list.
    vals << key;
    data::Transaction tx(db_connection);
    const int n = db_connection->execute(
        QStringLiteral("update %1 set %2 where %3 = ?").arg(t_.header, sets.join(QStringLiteral(", ")), t_.key), vals);
    // The count tells whether a header with this key was updated. Throwing before any line is
    // touched, and before commit, keeps lines from being written for a header that is gone.
    if (n == 0)
        throw DbError(QStringLiteral("The document is no longer stored."), DbError::Kind::RowVanished);
    QList<qint64> kept;
    // A null pointer and an empty list differ: null replaces the document's lines as
    // keep_unshown_lines allows, while an empty list deletes nothing and keeps each stored line.
    if (!replaced) {
        // A line the window never shows is never replaced: it stays as stored.
        const QString shown_only = t_.keep_unshown_lines
                                       ? QStringLiteral(" and coalesce(%1, '') <> ''").arg(t_.shown_line_column)
                                       : QString();
        if (!shown_only.isEmpty())
            kept = line_keys(key, true);
        db_connection->execute(QStringLiteral("delete from %1 where %2 = ?%3").arg(t_.details, t_.key, shown_only),
                               {key});
    } else {
        // Only the lines the window showed; those it did not show are kept as they are.
        const QString k = line_key();
        // A set keeps the test per stored line quick for long documents. Lines another workstation
        // added since the window read them are not in it, so they land in kept and survive.
        const QSet<qint64> gone(replaced->begin(), replaced->end());
        for (qint64 line : line_keys(key))
            if (!gone.contains(line))
                kept << line;
        // Splits the key list to bound the number of values per statement: 1200 keys are deleted
        // as 500, 500 and 200, all in the same transaction.
        constexpr int kPerStatement = 500;
        for (int start = 0; start < replaced->size(); start += kPerStatement) {
            const int end = std::min<int>(int(replaced->size()), start + kPerStatement);
            QStringList marks;
            // The document key is bound first, matching the first mark, and goes into each batch,
            // so a line key belonging to another document deletes nothing.
            QVariantList params{key};
            for (int i = start; i < end; ++i) {
                marks << QStringLiteral("?");
                params << (*replaced)[i];
            }
            db_connection->execute(QStringLiteral("delete from %1 where %2 = ? and %3 in (%4)")
                                       .arg(t_.details, t_.key, k, marks.join(QLatin1Char(','))),
                                   params);
        }
    }
    insert_lines(key, lines);
    // The keys are read back inside the transaction, after the insert. The list is cleared first
    // so that a document left without lines reports none.
    if (written) {
        written->clear();
        if (!lines.rows.isEmpty()) {
            const QSet<qint64> old(kept.begin(), kept.end());
            for (qint64 line : line_keys(key))
                if (!old.contains(line))
                    *written << line;
        }
    }
    tx.commit();
}

bool DocumentStore::remove(qint64 key) const
{
    data::Transaction tx(db_connection);
    // Lines go before the header, so a foreign key from the lines to the header would not refuse
    // the delete.
    db_connection->execute(QStringLiteral("delete from %1 where %2 = ?").arg(t_.details, t_.key), {key});
    const int n = db_connection->execute(QStringLiteral("delete from %1 where %2 = ?").arg(t_.header, t_.key), {key});
    if (n == 0)
        return false;  // rolled back: nothing was removed
    tx.commit();
    return true;
}

// ------------------------------------------------------------------------------------ window

DocumentForm::DocumentForm(Setup setup, QWidget* parent, GridFactory grid_factory)
    : QWidget(parent), setup_(std::move(setup)), store_(setup_.tables),
      guard_([this](const DbError& e) { report_failure(EventGuard::data_source_failure(), e); })
{
    // The parameter setup has been moved into setup_, so the body must read setup_. The store
    // could be built from setup_.tables because setup_ is declared before store_ in the class;
    // swapping the two declarations would break that.
    setObjectName(setup_.name);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);

    grid_ = grid_factory ? grid_factory(this, setup_.grid) : new LineGrid(this, setup_.grid);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Box);
    // This has to run before the click handlers below are connected, since they need the buttons
    // of the row to exist.
    cmdRetrive = make_button_row(Frame2, ModeButtons::kDocumentRow);

    // Carries the key of the document on screen. Edit and Delete treat an empty text as no
    // document chosen, and entry_key turns it back into a number.
    txtEntryNo = new QLineEdit(this);
    txtEntryNo->setObjectName(QStringLiteral("txtEntryNo"));
    txtEntryNo->hide();

    // The handlers are virtual and are called from a lambda at click time, when the whole object
    // exists, so a subclass's override runs.
    ui::on_click(cmdAdd, [this] { guarded([this] { cmdAdd_Click(); }); });
    ui::on_click(cmdEdit, [this] { guarded([this] { cmdEdit_Click(); }); });
    ui::on_click(cmdDelete, [this] { guarded([this] { cmdDelete_Click(); }); });
    ui::on_click(cmdSave, [this] { guarded([this] { cmdSave_Click(); }); });
    ui::on_click(cmdUpdate, [this] { guarded([this] { cmdUpdate_Click(); }); });
    ui::on_click(cmdCancel, [this] { guarded([this] { cmdCancel_Click(); }); });
    ui::on_click(cmdClose, [this] { cmdClose_Click(); });
    ui::on_click(cmdRetrive, [this] { guarded([this] { cmdRetrive_Click(); }); });
}

DocumentForm::~DocumentForm()
{
    // The guard is stopped before the focus is cleared, because clearing it can fire lost-focus
    // handlers. By now the subclass part is already destroyed, and a handler reaching its virtual
    // methods would find them gone.
    guard_.stop();
    grid_->set_unloading();
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

void DocumentForm::closeEvent(QCloseEvent* event)
{
    // Stopping comes before the base handling, so focus changes during the close start no work.
    // The destructor repeats both calls for a window deleted without a close event.
    guard_.stop();
    grid_->set_unloading();
    QWidget::closeEvent(event);
}

void DocumentForm::guarded(const std::function<void()>& work) { guard_.run(work); }

void DocumentForm::place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::rect_twips(left, top, width, height));
}

bool DocumentForm::filled(const QString& text, const QString& message, QWidget* focus_to, ui::Icon icon)
{
    // Tests for zero length, so a text of blanks counts as filled unless the caller trims it.
    if (!text.isEmpty())
        return true;
    ui::msg_box(message, icon);
    if (focus_to)
        focus_to->setFocus();
    return false;
}

QLineEdit* DocumentForm::text_box(QWidget* parent, const char* name, int left, int top, int width, int height,
                                  bool enabled)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (!enabled)
        e->setEnabled(false);
    place(e, left, top, width, height);
    return e;
}

QComboBox* DocumentForm::entry_combo(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);  // what is typed stays as typed; the list still offers its entries
    place(c, left, top, width, height);
    return c;
}

QComboBox* DocumentForm::list_box(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    place(c, left, top, width, height);
    return c;
}

QDateEdit* DocumentForm::date_box(QWidget* parent, const char* name, bool popup)
{
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    if (popup)
        d->setCalendarPopup(true);
    return d;
}

QLabel* DocumentForm::label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                            bool shown)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    place(l, left, top, width, 315);
    if (!shown)
        l->hide();
    return l;
}

QComboBox* DocumentForm::payment_mode_box(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("cmbPaymentMode"));
    c->addItems({QStringLiteral("Cash"), QStringLiteral("Credit"), QStringLiteral("Card"), QStringLiteral("Cheque"),
                 QStringLiteral("Complimentary")});
    // Adding items to an empty combo box selects the first one; without this reset "Cash" would
    // look like the user's choice.
    c->setCurrentIndex(-1);
    return c;
}

QComboBox* DocumentForm::sales_remark_box(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("cmbSalesRemark"));
    c->setEditable(true);
    c->addItems({QStringLiteral("Labour Charges Only"), QStringLiteral("Export Against H Form"),
                 QStringLiteral("Against C Form")});
    // Clears the text that the first added item put into the edit line; the items stay in the
    // list.
    c->setEditText(QString());
    return c;
}

void DocumentForm::keep_top_left(QEvent* e)
{
    // Placing the window in the MDI area makes the QMdiSubWindow its parent, so ParentChange is
    // the moment to set the frame's flags; the maximise hint is left out of them. A minimised or
    // maximised frame is not moved, as its position belongs to that state.
    switch (e->type()) {
    case QEvent::ParentChange:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        break;
    case QEvent::Show:
    case QEvent::Resize:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            if (!sub->isMinimized() && !sub->isMaximized())
                sub->move(0, 0);
        break;
    default:
        break;
    }
}

void DocumentForm::set_combo_text(QComboBox* c, const QString& text)
{
    if (c->isEditable()) {
        // Skipping an equal text avoids needless change signals and a moved cursor.
        if (c->currentText() != text)
            c->setEditText(text);
        return;
    }
    // MatchFixedString ignores case, so "cash" selects "Cash" instead of adding a second entry. An
    // unmatched empty text leaves i at -1, which clears the selection.
    int i = c->findText(text, Qt::MatchFixedString);
    if (i < 0 && !text.isEmpty()) {
        c->addItem(text);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

QString DocumentForm::number_text(const QVariant& v) { return v.isValid() ? num_str(v.toDouble()) : QString(); }

// The text passes through a double, which holds whole numbers exactly up to 2^53; larger keys
// would lose their last digits.
qint64 DocumentForm::entry_key() const { return std::llround(val(txtEntryNo->text())); }

void DocumentForm::load()
{
    // The lost-focus handler is connected here and not in the constructor, because a subclass sets
    // register_box_ after the base constructor has run. A window without a register box gets no
    // handler.
    if (register_box_)
        ui::on_lost_focus(register_box_, [this] { guarded([this] { register_lost_focus(); }); });
    load_steps();
    ade_show();
    cus_hide();
    mode_ = Mode::Browse;
}

void DocumentForm::load_steps()
{
    disable_ctrl();
    init_lists();
    grid_->setup();
}

// These four forward to ModeButtons and exist as virtual methods so that a subclass can show or
// hide buttons of its own along with the mode.
void DocumentForm::ade_hide() { ModeButtons::ade_hide(); }

void DocumentForm::ade_show() { ModeButtons::ade_show(); }

void DocumentForm::cus_show() { ModeButtons::cus_show(); }

void DocumentForm::cus_hide() { ModeButtons::cus_hide(); }

void DocumentForm::enable_ctrl()
{
    // Qt passes a parent's enabled state on to its children, so two calls cover the header
    // controls and the line boxes. Frame2 is left alone, which keeps the buttons usable in Browse.
    Frame1->setEnabled(true);
    grid_->frame_out_prod->setEnabled(true);
}

void DocumentForm::disable_ctrl()
{
    Frame1->setEnabled(false);
    grid_->frame_out_prod->setEnabled(false);
}

QString DocumentForm::register_text() const { return register_box_ ? register_box_->currentText() : QString(); }

QVariant DocumentForm::number_value() const
{
    const double n = val(number_box_ ? number_box_->text() : QString());
    // Whole numbers below 9e15, a limit under 2^53, are bound as integers and match an integer
    // column directly: 12 becomes the integer 12, while 12.5 stays a double.
    if (n == std::floor(n) && std::fabs(n) < 9e15)
        return QVariant(qlonglong(n));
    return QVariant(n);
}

void DocumentForm::report_failure(const QString& what, const DbError& e)
{
    // A lost connection or a busy database says so plainly: nothing was stored, the entry stays.
    const QString outage = data::outage_text(e);
    ui::msg_box(outage.isEmpty() ? what + QStringLiteral(":\n") + e.text() : outage, ui::Icon::Critical);
}

qint64 DocumentForm::insert_document()
{
    QList<qint64> written;
    const qint64 key = store_.insert(header_values(), line_values(), &written);
    // Both fields are set after the insert has returned, so a failure leaves them as they were. An
    // Update right after a Save then replaces exactly the rows this window wrote.
    lines_of_ = key;
    shown_lines_ = written;
    return key;
}

void DocumentForm::update_document(qint64 key)
{
    // A separate list is needed because shown_lines_ is read as the rows to replace during the
    // same call, and it must remain intact if the update fails and the user tries again.
    QList<qint64> written;
    // The recorded rows apply to the document lines_of_ alone. For any other key a null list is
    // passed, and the store falls back to its rule for replacing lines without a list.
    store_.update(key, header_values(), line_values(), lines_of_ == key ? &shown_lines_ : nullptr, &written);
    lines_of_ = key;
    shown_lines_ = written;
}

void DocumentForm::next_doc_no()
{
    if (!number_box_)
        return;
    try {
        const double next = store_.next_number(register_text());
        // A highest stored number of 2147483647 gives 2147483648 here, which
        // check_number_and_amounts would refuse.
        if (next > kTopNumber) {
            // No number above the register's highest can be stored: the user types a free one.
            number_box_->clear();
            ui::msg_box(QStringLiteral("The register's numbers have reached %1: type a free number from 1 to %1")
                            .arg(kTopNumber),
                        ui::Icon::Information);
            return;
        }
        number_box_->setText(num_str(next));
    } catch (const DbError& e) {
        // The failure is handled here and not passed on, so cmdAdd_Click stays in Adding and the
        // user can type a number.
        report_failure(QStringLiteral("The next number could not be read"), e);
    }
}

void DocumentForm::register_lost_focus()
{
    // Only a new document is numbered: editing never renumbers a stored one.
    if (mode_ == Mode::Adding)
        next_doc_no();
}

DocumentStore::Lines DocumentForm::line_values() const
{
    DocumentStore::Lines lines;
    // Names and values are paired by position, so a column added here needs its value at the same
    // place in each row below. Discounts and taxes are stored as amounts; their percentages are
    // not among the columns.
    lines.columns = {QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"),   QStringLiteral("ProdName"),
                     QStringLiteral("ProdQty"),  QStringLiteral("ProdRate"),   QStringLiteral("ProdDisVal"),
                     QStringLiteral("ProdTaxVal"), QStringLiteral("ProdAmt"), QStringLiteral("Narration")};
    const LineGrid* g = grid_;
    for (int k = 0; k <= g->last_row(); ++k) {
        // Rows the grid does not count are skipped, so gaps in the grid do not become stored
        // lines.
        if (!g->counts(k))
            continue;
        lines.rows << QVariantList{g->text(LineGrid::SrNo, k),      g->text(LineGrid::Code, k),
                                   g->text(LineGrid::Name, k),      g->number(LineGrid::Qty, k),
                                   g->number(LineGrid::Rate, k),    g->number(LineGrid::DisVal, k),
                                   g->number(LineGrid::TaxVal, k),  g->number(LineGrid::Amt, k),
                                   g->text(LineGrid::Narration, k)};
    }
    return lines;
}

bool DocumentForm::check_number_and_amounts()
{
    // A window without a number box passes this check. The text itself is tested, so "12abc" is
    // refused even where a looser reading would find 12.
    if (number_box_ && !document_number(number_box_->text())) {
        ui::msg_box(QStringLiteral("Document Number must be a whole number from 1 to %1").arg(kTopNumber),
                    ui::Icon::Information);
        // A hidden number box is filled by leaving the register list.
        if (!number_box_->isHidden())
            number_box_->setFocus();
        else if (register_box_)
            register_box_->setFocus();
        return false;
    }
    // Every amount that is stored must be a number the database holds: a product or a sum
    // too large for a double would be stored as 0.
    const LineGrid* g = grid_;
    double total = 0;
    for (int k = 0; k <= g->last_row(); ++k) {
        // The texts are tested in uncounted rows too. This must come before the arithmetic: val
        // reads an overflowing text as 0, which would then look like a finite amount.
        bool bad = false;
        for (LineGrid::Column c : {LineGrid::Qty, LineGrid::Rate, LineGrid::DisPer, LineGrid::DisVal, LineGrid::TaxPer,
                                   LineGrid::TaxVal, LineGrid::Amt})
            bad = bad || overflows(g->text(c, k));
        if (!bad && g->counts(k)) {
            auto v = [g, k](LineGrid::Column c) { return g->number(c, k); };
            const double gross = v(LineGrid::Qty) * v(LineGrid::Rate);
            // Tests gross, discount, tax after discount, and net. With quantity 2, rate 100,
            // discount 10 % (20) and tax 5 % (9), these are 200, 20, 9 and 189. A quantity and a
            // rate of 1e200 each give an infinite gross and fail.
            for (double d : {gross, gross * v(LineGrid::DisPer) / 100, (gross - v(LineGrid::DisVal)) * v(LineGrid::TaxPer) / 100,
                             gross - v(LineGrid::DisVal) + v(LineGrid::TaxVal)})
                bad = bad || !std::isfinite(d);
            total += v(LineGrid::Amt);
        }
        if (bad) {
            ui::msg_box(QStringLiteral("The amount of line %1 is too large: change its quantity or rate").arg(k + 1),
                        ui::Icon::Information);
            grid_->focus_box(LineGrid::Qty, k);
            return false;
        }
    }
    // Finite lines can still add up to infinity: two amounts of 1e308 exceed the largest double.
    if (!std::isfinite(total)) {
        ui::msg_box(QStringLiteral("The bill amount is too large: split the bill"), ui::Icon::Information);
        return false;
    }
    return true;
}

void DocumentForm::save_data()
{
    // The header is checked first, and the second check is skipped when it fails, so the user sees
    // one message at a time. A failed check returns with the mode and the entry unchanged.
    if (!check_header(false) || !check_number_and_amounts())
        return;
    const Texts& t = setup_.texts;
    qint64 key = 0;
    try {
        // This look-up runs outside the insert's transaction and gives an early answer; a clash
        // that arises later surfaces as the Duplicate error caught below.
        if (setup_.unique_numbers && store_.number_owner(register_text(), number_value())) {
            ui::msg_box(t.duplicate, t.duplicate_icon);
            return;
        }
        key = insert_document();
    } catch (const DbError& e) {
        // Another workstation stored the same number between the test and the insert.
        if (setup_.unique_numbers && e.kind() == DbError::Kind::Duplicate)
            ui::msg_box(t.duplicate, t.duplicate_icon);
        else
            report_failure(QStringLiteral("Nothing was saved"), e);
        return;
    }
    // The key is shown once the document is stored, and from then on Edit and Delete act on the
    // new document.
    txtEntryNo->setText(QString::number(key));
    ui::msg_box(t.saved, t.saved_icon);
    disable_ctrl();
    ade_show();
    cus_hide();
    mode_ = Mode::Browse;
}

void DocumentForm::update_data()
{
    if (!check_header(true) || !check_number_and_amounts())
        return;
    const Texts& t = setup_.texts;
    // The key comes from txtEntryNo, not lines_of_, so the document named on screen is the one
    // rewritten.
    const qint64 key = entry_key();
    try {
        if (setup_.unique_numbers && store_.number_owner(register_text(), number_value(), key)) {
            ui::msg_box(t.duplicate, t.duplicate_icon);
            return;
        }
        update_document(key);
    } catch (const DbError& e) {
        if (setup_.unique_numbers && e.kind() == DbError::Kind::Duplicate)
            ui::msg_box(t.duplicate, t.duplicate_icon);
        else
            report_failure(QStringLiteral("Nothing was changed"), e);
        return;
    }
    disable_ctrl();
    ade_show();
    cus_hide();
    mode_ = Mode::Browse;
    // An empty text means that the window confirms an update by returning to Browse, without a
    // message.
    if (!t.updated.isEmpty())
        ui::msg_box(t.updated, t.updated_icon);
}

void DocumentForm::delete_data()
{
    const Texts& t = setup_.texts;
    try {
        if (ui::ask_yes_no(t.ask_delete, ui::Icon::Question)) {
            // A missing header is turned into an exception so that it takes the same path as a
            // failed delete and shows delete_failed.
            if (!store_.remove(entry_key()))
                throw DbError(QStringLiteral("The document is no longer stored."), DbError::Kind::RowVanished);
            ui::msg_box(t.deleted, ui::Icon::Information);
        }
    } catch (const DbError& e) {
        if (!data::outage_text(e).isEmpty()) {
            report_failure(QString(), e);
            return;  // nothing was deleted: the document stays on screen
        }
        ui::msg_box(t.delete_failed, ui::Icon::Information);
    }
    clear_data();
    load_steps();
    ade_show();
    cus_hide();
    mode_ = Mode::Browse;
}

void DocumentForm::RetriveData(const QString& entry_no)
{
    // The rows are filled without a computation per box; the totals are summed once at the
    // end, and the stored bill amount stays on screen until a line is changed.
    struct Fill {
        // The destructor ends the fill on each way out of the method, including the early return,
        // so the grid cannot stay in fill mode. keep remains false until a header is found, and a
        // failed read therefore does not hold on to a stored amount.
        LineGrid* g;
        bool keep = false;
        explicit Fill(LineGrid* grid) : g(grid) { g->begin_fill(); }
        ~Fill() { g->end_fill(keep); }
    } fill(grid_);
    grid_->clear_rows();
    const qint64 key = std::llround(val(entry_no));
    const DocumentStore::Tables& tb = store_.tables();
    // Forgets the previous document's rows before anything is read, so that a failed read cannot
    // leave their keys attached to the new document.
    lines_of_ = 0;
    shown_lines_.clear();
    try {
        Recordset header;
        // The number also as text: a driver may read an integer column in 32 bits, and an
        // older database can hold numbers beyond that.
        header.open(QStringLiteral("select %1.*, cast(%2 as varchar(40)) as stored_number from %1 where %3 = ?")
                        .arg(tb.header, tb.number_column, tb.key),
                    db_connection, {key});
        if (header.eof()) {
            // The Fill destructor calls end_fill again on the return below, so the grid must
            // accept a second call.
            grid_->end_fill(false);  // the rows are gone before the message shows
            ui::msg_box(setup_.texts.not_found, ui::Icon::Information);
            return;
        }
        fill.keep = setup_.keep_stored_amount;
        // Row 0 still holds the line of the document shown before; one without lines must
        // not show (and, on Update, store) it as its own.
        grid_->clear_row0();
        grid_->set_text(LineGrid::SrNo, 0, QStringLiteral("1"));
        // txtEntryNo is not set in this method, so show_header has to fill it; otherwise Edit and
        // Delete report that no document is chosen. The number box is written afterwards, which
        // lets the text form of the number replace what show_header put there.
        show_header(header);
        if (number_box_)
            number_box_->setText(number_text(header.field(QStringLiteral("stored_number"))));
        header.close();
        Recordset lines;
        // Serial numbers are text: shorter first puts line 2 before line 10.
        lines.open(QStringLiteral("select * from %1 where %2 = ? order by length(ProdSrNo), ProdSrNo")
                       .arg(tb.details, tb.key),
                   db_connection, {key});
        // An update replaces the lines shown here, and only those.
        lines_of_ = key;
        const QString line_key = store_.line_key();
        int row = 0;
        for (; !lines.eof(); lines.move_next()) {
            // The key of a skipped line is not added to shown_lines_, so an update leaves that row
            // stored.
            if (lines.text(tb.shown_line_column).isEmpty())
                continue;  // such a line is not shown
            // Row 0 exists already, so rows are added from the second line on. If the grid refuses
            // another row, the remaining lines stay out of shown_lines_ as well, and an update
            // does not delete what could not be displayed.
            if (row > 0 && !grid_->add_row(row))
                break;
            grid_->fill_row(row, lines);
            shown_lines_ << lines.field(line_key).toLongLong();
            ++row;
        }
    } catch (const DbError& e) {
        report_failure(QStringLiteral("The document could not be read"), e);
    }
}

void DocumentForm::cmdAdd_Click()
{
    try {
        grid_->clear_rows();
        ade_hide();
        cus_show();
        // cus_show reveals Save and Update together, so the one that does not fit the mode is
        // hidden after it; cmdEdit_Click does the same with Save.
        cmdUpdate->hide();
        enable_ctrl();
        clear_data();
        init_lists();
        mode_ = Mode::Adding;
        // Runs after the boxes are blanked and the lists filled, as its defaults would otherwise
        // be wiped or lack their entries. next_doc_no follows because the register chosen here
        // decides the number series.
        new_document();
        grid_->focus_box(LineGrid::Code, 0);
        next_doc_no();
    } catch (const DbError&) {
        // The lists could not be filled: back to browse mode, the failure is reported.
        disable_ctrl();
        ade_show();
        cus_hide();
        mode_ = Mode::Browse;
        // Passes the failure on to guarded, which reports it, after the window is already back in
        // a consistent state.
        throw;
    }
}

void DocumentForm::cmdEdit_Click()
{
    if (txtEntryNo->text().isEmpty()) {
        ui::msg_box(setup_.texts.select_edit, ui::Icon::Information);
        return;
    }
    ade_hide();
    cus_show();
    cmdSave->hide();
    enable_ctrl();
    // Nothing is read again: the values on screen are what the user edits, and entry_key
    // identifies the stored document when Update is pressed.
    mode_ = Mode::Editing;
}

void DocumentForm::cmdDelete_Click()
{
    if (txtEntryNo->text().isEmpty()) {
        ui::msg_box(setup_.texts.select_delete, ui::Icon::Information);
        return;
    }
    delete_data();
}

void DocumentForm::cmdCancel_Click()
{
    // Cancel drops the entry on screen and writes nothing to the database, whether a document was
    // being added or edited.
    clear_data();
    disable_ctrl();
    ade_show();
    cus_hide();
    mode_ = Mode::Browse;
}

void DocumentForm::cmdClose_Click() { ui::unload(this); }

void DocumentForm::cmdRetrive_Click()
{
    // Without a list window that the registry knows, the button does nothing, and this window
    // stays open.
    if (setup_.list_window.isEmpty() || !ui::has_window(setup_.list_window))
        return;
    // The list opens before this window goes. For sales bills, Dialog_SalesRetrive later shows
    // frmSales again and passes the chosen key to RetriveData. Unloading stays the last step, so
    // nothing here uses the window after it.
    ui::show_window(setup_.list_window);
    ui::unload(this);
}
