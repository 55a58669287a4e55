#include "billing/DialogReminder.h"

#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <set>

#include "billing/frmSales.h"
#include "platform/data/data.h"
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

QTableWidget* make_grid(const QString& name, QWidget* parent)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(px(285));
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Shows the rows of a recordset in a grid, one column per field, captioned as given.
void bind_grid(QTableWidget* grid, data::Recordset& rs, const QStringList& captions, const std::set<int>& date_columns)
{
    grid->clearContents();
    grid->setRowCount(0);
    grid->setColumnCount(int(captions.size()));
    grid->setHorizontalHeaderLabels(captions);
    grid->setRowCount(rs.record_count());
    int row = 0;
    for (rs.move_first(); !rs.eof(); rs.move_next(), ++row)
        for (int c = 0; c < captions.size(); ++c)
            grid->setItem(row, c, new QTableWidgetItem(cell_text(rs.field(c), date_columns.count(c) > 0)));
    grid->resizeColumnsToContents();
}

// A grid bound to nothing: no rows, the columns of the last binding kept.
void unbind_grid(QTableWidget* grid, const QStringList& captions)
{
    grid->clearContents();
    grid->setRowCount(0);
    grid->setColumnCount(int(captions.size()));
    grid->setHorizontalHeaderLabels(captions);
}

// d moved back by `years` years; a 29 February that the target year lacks becomes 1 March.
QDate years_back(const QDate& d, int years)
{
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
    DataGrid1 = make_grid(QStringLiteral("DataGrid1"), tabWork);
    DataGrid1->setGeometry(rect_twips(240, 840, 12360, 6360));

    Label3 = label(QStringLiteral("Label3"), tabBirthDay, 240);
    dtpFromBDate = picker(QStringLiteral("dtpFromBDate"), tabBirthDay, 1320);
    Label4 = label(QStringLiteral("Label4"), tabBirthDay, 3240);
    Label4->setText(QStringLiteral("To Date"));
    dtpToBDate = picker(QStringLiteral("dtpToBDate"), tabBirthDay, 4320);
    cmdViewBirthDy = button(QStringLiteral("cmdViewBirthDy"), QStringLiteral("&View"), tabBirthDay, 6240);
    cmdClose_2 = button(QStringLiteral("cmdClose_2"), QStringLiteral("Close"), tabBirthDay, 7560);
    DataGrid2 = make_grid(QStringLiteral("DataGrid2"), tabBirthDay);
    DataGrid2->setGeometry(rect_twips(240, 840, 12360, 6360));

    SSTab1->setCurrentIndex(0);

    ui::on_click(cmdViewWork, [this] { cmdViewWork_Click(); });
    ui::on_click(cmdViewBirthDy, [this] { cmdViewBirthDy_Click(); });
    ui::on_click(Command1, [this] { close_window(); });
    ui::on_click(cmdClose_2, [this] { close_window(); });
    connect(DataGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { DataGrid1_DblClick(); });

    load();
}

bool DialogReminder::event(QEvent* e)
{
    // The window is laid out borderless at its place in the main window's client area.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            if (e->type() == QEvent::ParentChange)
                sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
            sub->move(px(2715), px(3315));
        }
    }
    return QWidget::event(e);
}

void DialogReminder::load() { open_connection(); }

void DialogReminder::close_window() { ui::unload(this); }

void DialogReminder::cmdViewWork_Click()
{
    static const QStringList captions = {
        QStringLiteral("SalesEnum"), QStringLiteral("challandate"), QStringLiteral("billdate"),
        QStringLiteral("CustName"),  QStringLiteral("docno"),       QStringLiteral("BillAmt"),
        QStringLiteral("Advance"),   QStringLiteral("Balance"),
    };
    // The span's days run from the start of the from date to the end of the to date, so a
    // delivery date that carries a time of day still counts on its day.
    const QDate from = dtpFromWDate->date();
    const QDate to = dtpToWDate->date();
    try {
        data::Recordset rs;
        rs.open(QStringLiteral("select SalesEnum, challandate, billdate, CustName, docno, BillAmt, Advance, Balance "
                               "from Sales_Header_Tbl where ChallanDate >= ? and ChallanDate < ? and CompanyCode = ? "
                               "order by challandate, billdate"),
                db_connection, {from, to.addDays(1), company_code}, data::CursorType::Dynamic,
                data::LockType::Optimistic);
        if (rs.eof()) {
            ui::msg_box(kNoRecord);
            unbind_grid(DataGrid1, captions);
        } else {
            bind_grid(DataGrid1, rs, captions, {1, 2});
        }
    } catch (const data::DbError& e) {
        ui::msg_box(e.text(), ui::Icon::Critical);
        return;
    }
    DataGrid1->horizontalHeaderItem(1)->setText(QStringLiteral("Delivery Date"));
}

std::vector<std::pair<QDate, QDate>> DialogReminder::birthday_spans(const QDate& from, const QDate& to,
                                                                     int first_year, int last_year)
{
    std::vector<std::pair<QDate, QDate>> spans;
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
    static const QStringList captions = {
        QStringLiteral("BirthDate"), QStringLiteral("CustName"), QStringLiteral("MobileNo"),
        QStringLiteral("PhoneNo"),   QStringLiteral("EmailId"),
    };
    const QDate from = dtpFromBDate->date();
    const QDate to = dtpToBDate->date();
    try {
        // A birthday is the day and month of the birth date, in whatever year the span
        // falls: the span is matched against each birth year the company's customers have.
        data::Recordset years;
        years.open(QStringLiteral("select min(BirthDate), max(BirthDate) from CustomerTbl where CompanyCode = ?"),
                   db_connection, {company_code}, data::CursorType::ForwardOnly, data::LockType::ReadOnly);
        const QDate first = years.eof() ? QDate() : data::to_date(years.field(0));
        const QDate last = years.eof() ? QDate() : data::to_date(years.field(1));
        years.close();
        // Birth years beyond two centuries from the span are typing errors, not customers.
        const auto spans = first.isValid() && last.isValid()
                               ? birthday_spans(from, to, std::max(first.year(), to.year() - 200),
                                                std::min(last.year(), from.year() + 200))
                               : std::vector<std::pair<QDate, QDate>>{};
        data::Recordset rs;
        if (!spans.empty()) {
            QStringList terms;
            QVariantList params{company_code};
            for (const auto& [lo, hi] : spans) {
                terms << QStringLiteral("(BirthDate >= ? and BirthDate < ?)");
                params << lo << hi;
            }
            rs.open(QStringLiteral("select BirthDate, CustName, MobileNo, PhoneNo, EmailId from CustomerTbl "
                                   "where CompanyCode = ? and (%1) order by Birthdate, CustName")
                        .arg(terms.join(QStringLiteral(" or "))),
                    db_connection, params, data::CursorType::Dynamic, data::LockType::Optimistic);
        }
        if (!rs.is_open() || rs.eof()) {
            ui::msg_box(kNoRecord);
            unbind_grid(DataGrid2, captions);
        } else {
            bind_grid(DataGrid2, rs, captions, {0});
        }
    } catch (const data::DbError& e) {
        ui::msg_box(e.text(), ui::Icon::Critical);
    }
}

void DialogReminder::DataGrid1_DblClick()
{
    const int row = DataGrid1->currentRow();
    if (row < 0 || DataGrid1->columnCount() == 0)
        return;
    const QTableWidgetItem* item = DataGrid1->item(row, 0);
    const QString text = item ? item->text().trimmed() : QString();
    if (text.isEmpty())
        return;
    const QString key = ui::num_str(ui::val(text));
    try {
        if (auto* bill = ui::show_window_as<frmSales>(QStringLiteral("frmSales")))
            bill->RetriveData(key);
    } catch (const data::DbError& e) {
        ui::msg_box(e.text(), ui::Icon::Critical);
    }
    close_window();
}
