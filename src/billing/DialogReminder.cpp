/*
 * Shows two searchable lists in one window: bills by delivery date and customers by birthday. The
 * constructor builds both tabs, ties each grid to its own paged model and opens the database
 * connection; a View button then reads its tab's two dates and queries the session company's rows
 * into that model. The bill search is a plain date range, while the birthday search first turns
 * the chosen days into spans of birth dates. Double-clicking a bill passes its number to frmSales
 * and closes this window.
 */
#include "billing/DialogReminder.h"

#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <set>

#include "billing/frmSales.h"
#include "platform/data/data.h"
#include "platform/data/list_sql.h"
#include "platform/data/paged_model.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"

using namespace orbisk;
using ui::px;
using ui::rect_twips;

namespace {

const QString kNoRecord = QStringLiteral("No Record Found");

// A cell's text as a data grid shows a value: dates in the workstation's short form
// (with the time of day when the value has one), numbers in their 15-digit form.
QString cell_text(const QVariant& v, bool is_date)
{
    if (!v.isValid())
        return {};
    // A value that cannot be read as a date is shown as its plain text rather than left blank.
    // Midnight counts as "no time of day": 5 March 00:00 shows the date alone, 5 March 14:30 shows
    // both.
    if (is_date) {
        const QDateTime dt = data::to_datetime(v);
        if (!dt.isValid())
            return v.toString();
        const QLocale loc = QLocale::system();
        if (dt.time() == QTime(0, 0))
            return loc.toString(dt.date(), QLocale::ShortFormat);
        return loc.toString(dt, QLocale::ShortFormat);
    }
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ui::num_str(v.toDouble());
    default:
        return v.toString();
    }
}

QTableView* make_grid(const QString& name, QWidget* parent, data::PagedModel* rows)
{
    auto* g = new QTableView(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(px(285));
    g->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of the model; the dialog is the model's parent and frees
    // it.
    g->setModel(rows);
    // Rows are read as the grid scrolls, outside the try blocks of the View handlers, so errors
    // from those later reads are reported through this callback.
    rows->on_error([](const data::DbError& e) { ui::msg_box(e.text(), ui::Icon::Critical); });
    return g;
}

// The order matters: column 0 is the number that a double-click reads, and columns 1 and 2 are the
// ones passed as dates. The texts are also the field names, so they have to match the select list
// in cmdViewWork_Click.
const QStringList kBillCaptions = {
    QStringLiteral("SalesEnum"), QStringLiteral("challandate"), QStringLiteral("billdate"),
    QStringLiteral("CustName"),  QStringLiteral("docno"),       QStringLiteral("BillAmt"),
    QStringLiteral("Advance"),   QStringLiteral("Balance"),
};
const QStringList kCustomerCaptions = {
    QStringLiteral("BirthDate"), QStringLiteral("CustName"), QStringLiteral("MobileNo"),
    QStringLiteral("PhoneNo"),   QStringLiteral("EmailId"),
};

// The grid's columns, one per field, captioned by the field's name; the date columns as dates.
void set_columns(data::PagedModel* rows, const QStringList& captions, const std::set<int>& date_columns)
{
    QList<data::PagedModel::Column> cols;
    for (int c = 0; c < captions.size(); ++c) {
        const bool is_date = date_columns.count(c) > 0;
        // The formatter is stored in the column and runs after this loop has ended, so it holds
        // its own copy of is_date.
        cols << data::PagedModel::Column{captions[c], captions[c],
                                         [is_date](const QVariant& v) { return cell_text(v, is_date); }};
    }
    rows->set_columns(cols);
}

// d moved back by `years` years; a 29 February that the target year lacks becomes 1 March.
QDate years_back(const QDate& d, int years)
{
    // A negative count moves the date forward. 1 March is the right substitute for both ends of a
    // half-open span: with an end of 29 February 2024, one year back gives 1 March 2023, so 28
    // February 2023 stays inside. An end of 28 February would lose that day.
    const int y = d.year() - years;
    const QDate exact(y, d.month(), d.day());
    return exact.isValid() ? exact : QDate(y, 3, 1);
}

}  // namespace

DialogReminder::DialogReminder(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DialogReminder"));
    setWindowTitle(QStringLiteral("Reminder"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(px(13140), px(8040));
    // A child widget does not paint its own background by default; without this the dark palette
    // colour set below would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(pal);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(rect_twips(120, 120, 12900, 7800));
    tabWork = new QWidget;
    tabWork->setObjectName(QStringLiteral("tabWork"));
    tabBirthDay = new QWidget;
    tabBirthDay->setObjectName(QStringLiteral("tabBirthDay"));
    SSTab1->addTab(tabWork, QStringLiteral("Work Reminder"));
    SSTab1->addTab(tabBirthDay, QStringLiteral("BirthDay Reminder"));

    const QDate layout_date(2014, 12, 24);
    auto label = [](const QString& name, QWidget* tab, int left) {
        auto* l = new QLabel(QStringLiteral("From Date"), tab);
        l->setObjectName(name);
        l->setGeometry(rect_twips(left, 240, 1000, 315));
        return l;
    };
    // The date is captured by reference, so this helper may be called only while the constructor
    // runs.
    auto picker = [&layout_date](const QString& name, QWidget* tab, int left) {
        auto* d = new QDateEdit(layout_date, tab);
        d->setObjectName(name);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setGeometry(rect_twips(left, 240, 1695, 315));
        return d;
    };
    auto button = [](const QString& name, const QString& caption, QWidget* tab, int left) {
        auto* b = new QPushButton(caption, tab);
        b->setObjectName(name);
        b->setGeometry(rect_twips(left, 195, 1215, 405));
        return b;
    };

    Label1 = label(QStringLiteral("Label1"), tabWork, 240);
    dtpFromWDate = picker(QStringLiteral("dtpFromWDate"), tabWork, 1320);
    Label2 = label(QStringLiteral("Label2"), tabWork, 3240);
    Label2->setText(QStringLiteral("To Date"));
    dtpToWDate = picker(QStringLiteral("dtpToWDate"), tabWork, 4320);
    cmdViewWork = button(QStringLiteral("cmdViewWork"), QStringLiteral("&View"), tabWork, 6240);
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Close"), tabWork, 7560);
    bills_ = new data::PagedModel(this);
    set_columns(bills_, kBillCaptions, {1, 2});
    DataGrid1 = make_grid(QStringLiteral("DataGrid1"), tabWork, bills_);
    DataGrid1->setGeometry(rect_twips(240, 840, 12360, 6360));

    Label3 = label(QStringLiteral("Label3"), tabBirthDay, 240);
    dtpFromBDate = picker(QStringLiteral("dtpFromBDate"), tabBirthDay, 1320);
    Label4 = label(QStringLiteral("Label4"), tabBirthDay, 3240);
    Label4->setText(QStringLiteral("To Date"));
    dtpToBDate = picker(QStringLiteral("dtpToBDate"), tabBirthDay, 4320);
    cmdViewBirthDy = button(QStringLiteral("cmdViewBirthDy"), QStringLiteral("&View"), tabBirthDay, 6240);
    cmdClose_2 = button(QStringLiteral("cmdClose_2"), QStringLiteral("Close"), tabBirthDay, 7560);
    customers_ = new data::PagedModel(this);
    set_columns(customers_, kCustomerCaptions, {0});
    DataGrid2 = make_grid(QStringLiteral("DataGrid2"), tabBirthDay, customers_);
    DataGrid2->setGeometry(rect_twips(240, 840, 12360, 6360));

    SSTab1->setCurrentIndex(0);

    ui::on_click(cmdViewWork, [this] { cmdViewWork_Click(); });
    ui::on_click(cmdViewBirthDy, [this] { cmdViewBirthDy_Click(); });
    ui::on_click(Command1, [this] { close_window(); });
    ui::on_click(cmdClose_2, [this] { close_window(); });
    // The clicked index is ignored because the handler works from the grid's current row,
    // whichever column was hit.
    connect(DataGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { DataGrid1_DblClick(); });

    load();
}

bool DialogReminder::event(QEvent* e)
{
    // The window is laid out borderless at its place in the main window's client area.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) {
        // Outside an MDI subwindow the cast gives null and nothing is moved. The flags are changed
        // on ParentChange alone, since setWindowFlags can hide a window and would work against a
        // Show; the move is repeated on Show so that the window ends up at its place even if it
        // was put elsewhere in between.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            if (e->type() == QEvent::ParentChange)
                sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
            sub->move(px(2715), px(3315));
        }
    }
    return QWidget::event(e);
}

// Runs at the end of the constructor, because the View handlers use db_connection without opening
// it themselves.
void DialogReminder::load() { open_connection(); }

void DialogReminder::close_window() { ui::unload(this); }

void DialogReminder::cmdViewWork_Click()
{
    // The span's days run from the start of the from date to the end of the to date, so a
    // delivery date that carries a time of day still counts on its day.
    const QDate from = dtpFromWDate->date();
    const QDate to = dtpToWDate->date();
    // Sets the captions back to the field names before each search; the delivery heading is put on
    // again at the end, and a failed query returns before that.
    set_columns(bills_, kBillCaptions, {1, 2});
    try {
        // The values are bound in the order of the question marks. With a to date of 5 March the
        // upper bound is 6 March, exclusive, so a delivery on 5 March at 18:30 is found. A from
        // date after the to date matches nothing and leads to the "No Record Found" message.
        bills_->open(db_connection,
                     QStringLiteral("select SalesEnum, challandate, billdate, CustName, docno, BillAmt, Advance, Balance "
                                    "from Sales_Header_Tbl where ChallanDate >= ? and ChallanDate < ? and CompanyCode = ? "
                                    "order by challandate, billdate"),
                     {from, to.addDays(1), company_code}, QStringLiteral("SalesEnum"));
        if (bills_->rowCount() == 0) {
            ui::msg_box(kNoRecord);
            bills_->clear();
        } else {
            DataGrid1->resizeColumnsToContents();
        }
    } catch (const data::DbError& e) {
        ui::msg_box(e.text(), ui::Icon::Critical);
        return;
    }
    bills_->set_heading(1, QStringLiteral("Delivery Date"));
}

std::vector<std::pair<QDate, QDate>> DialogReminder::birthday_spans(const QDate& from, const QDate& to,
                                                                     int first_year, int last_year)
{
    std::vector<std::pair<QDate, QDate>> spans;
    // An invalid date, a reversed span or an empty range of years gives no spans, which the caller
    // has to handle as "nothing to search".
    if (!from.isValid() || !to.isValid() || from > to || first_year > last_year)
        return spans;
    const QDate end = to.addDays(1);  // exclusive
    // Moving the span back k years covers the birth dates whose day and month fall in it;
    // every birth year from first_year to last_year needs the k of both ends of the span.
    for (int k = from.year() - last_year; k <= to.year() - first_year; ++k)
        spans.emplace_back(years_back(from, k), years_back(end, k));
    return spans;
}

void DialogReminder::cmdViewBirthDy_Click()
{
    const QDate from = dtpFromBDate->date();
    const QDate to = dtpToBDate->date();
    try {
        // A birthday is the day and month of the birth date, in whatever year the span
        // falls: the span is matched against each birth year the company's customers have.
        data::Recordset years;
        // An aggregate query returns a row even when the company has no customers, with nulls in
        // it, so the eof tests alone do not show that there are birth dates; the validity checks
        // below are needed too.
        years.open(QStringLiteral("select min(BirthDate), max(BirthDate) from CustomerTbl where CompanyCode = ?"),
                   db_connection, {company_code}, data::CursorType::ForwardOnly, data::LockType::ReadOnly);
        const QDate first = years.eof() ? QDate() : data::to_date(years.field(0));
        const QDate last = years.eof() ? QDate() : data::to_date(years.field(1));
        years.close();
        // The query below is not run in every case, and rows left from an earlier search would
        // then be counted as this search's result.
        customers_->clear();
        if (first.isValid() && last.isValid() && from.isValid() && to.isValid() && from <= to) {
            // Birth years beyond two centuries from the span are typing errors, not customers.
            const int first_year = std::max(first.year(), to.year() - 200);
            // The limits also keep the number of SQL terms down, as each birth year adds a term
            // for each calendar year of the span. If they cross, because all birth dates lie too
            // far off, birthday_spans returns nothing.
            const int last_year = std::min(last.year(), from.year() + 200);
            // The span in its calendar years, in order: the customers are listed in the order
            // their birthdays fall in it, so by the part of the span, then by month and day
            // (a 29 February counting as the 28th in a year without one), then by name.
            QStringList terms;
            QStringList order;
            QVariantList where_params{company_code};
            QVariantList order_params;
            const QString day = data::month_and_day(*db_connection, QStringLiteral("BirthDate"));
            int part = 0;
            // 20 December 2023 to 10 January 2024 is split into 20 to 31 December as part 0 and 1
            // to 10 January as part 1. In a span longer than a year a birthday can fall in several
            // parts; the customer is still listed once, at the earliest, because the case
            // expression takes its first match.
            for (int y = from.year(); y <= to.year(); ++y, ++part) {
                const QDate a = std::max(from, QDate(y, 1, 1));
                const QDate b = std::min(to, QDate(y, 12, 31));
                // The sort value is the month times 100 plus the day, so 29 February is 229 and
                // becomes 228 in a common year, level with the 28th.
                const QString when_day = QDate::isLeapYear(y)
                                             ? day
                                             : QStringLiteral("%1 - (case when %1 = 229 then 1 else 0 end)").arg(day);
                for (const auto& [lo, hi] : birthday_spans(a, b, first_year, last_year)) {
                    terms << QStringLiteral("(BirthDate >= ? and BirthDate < ?)");
                    where_params << lo << hi;
                    // Month and day reach 1231 at most, so steps of 10000 keep the parts apart: in
                    // the New Year example 25 December sorts as 1225 and 5 January as 10105, after
                    // it.
                    order << QStringLiteral("when BirthDate >= ? and BirthDate < ? then %1 + %2")
                                 .arg(part * 10000)
                                 .arg(when_day);
                    // The order by clause follows the where clause in the statement, so its values
                    // are collected separately and appended after all of the where values.
                    order_params << lo << hi;
                }
            }
            // Without terms the statement would hold empty brackets and a case with no branches,
            // which is not valid SQL.
            if (!terms.isEmpty())
                customers_->open(db_connection,
                                 QStringLiteral("select BirthDate, CustName, MobileNo, PhoneNo, EmailId from CustomerTbl "
                                                "where CompanyCode = ? and (%1) order by case %2 end, CustName, CustENum")
                                     .arg(terms.join(QStringLiteral(" or ")), order.join(QLatin1Char(' '))),
                                 where_params + order_params, QStringLiteral("CustENum"));
        }
        // Covers both a query that found nobody and a search for which no query was run.
        if (customers_->rowCount() == 0) {
            ui::msg_box(kNoRecord);
            customers_->clear();
        } else {
            DataGrid2->resizeColumnsToContents();
        }
    } catch (const data::DbError& e) {
        ui::msg_box(e.text(), ui::Icon::Critical);
    }
}

void DialogReminder::DataGrid1_DblClick()
{
    const QModelIndex current = DataGrid1->currentIndex();
    if (!current.isValid() || bills_->columnCount() == 0)
        return;
    // The number is read from column 0 of the current row as displayed text, then turned into a
    // number and back to give the key in num_str's form.
    const QString text = bills_->index(current.row(), 0).data().toString().trimmed();
    if (text.isEmpty())
        return;
    const QString key = ui::num_str(ui::val(text));
    try {
        if (auto* bill = ui::show_window_as<frmSales>(QStringLiteral("frmSales")))
            bill->RetriveData(key);
    } catch (const data::DbError& e) {
        ui::msg_box(e.text(), ui::Icon::Critical);
    }
    // Stands outside the try block, so the reminder closes after a database error too, once its
    // message has been dismissed. It comes last because no member should be used after the window
    // is unloaded.
    close_window();
}
