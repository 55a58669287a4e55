// Long reports: the Sales Register, the payment mode report and the product-wise sales over
// the whole span of a shop of 1,000 bills and of a larger one (100,000 by default), each step
// beside its bare query, on the test fixture's database. For every report: the bare query
// (every row read), the first page in the viewer and the memory it adds while shown, the last
// page (the whole run: every row read and every page laid out) beside a fresh report's read
// and layout, and the PDF export.
//
//   ORBISK_TEST_BACKEND=sqlite QT_QPA_PLATFORM=offscreen build/bench/report_bench [bills...]
//   (default: 1000 100000; the first size is the one the others are held against)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

#include "fixture.h"
#include "platform/data/data.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "reports/designer_reports.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "ui_driver.h"
#include <QMainWindow>
#include <QSettings>

using namespace orbisk;

namespace {

// The second field of statm is the resident size in pages: 25,600 pages of 4,096 bytes give 100
// MB. Where the file cannot be opened the result is 0, and the memory rows then show no growth.
double rss_mb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Handles events in three rounds, since handling one event may post others, then hands freed heap
// memory back to the system; without malloc_trim the resident size could still hold what an
// earlier viewer had freed.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    malloc_trim(0);
}

void make_shop(int bills)
{
    test::reset_database();
    test::sign_in();
    // Bills spread over a year, three payment modes, one line each of one of 50 products; made
    // 100,000 bills a statement, each within the statement limit of the shop's connection.
    const int step = 100000;
    // Inclusive ranges: 250,000 bills go in as 1 to 100,000, 100,001 to 200,000 and 200,001 to
    // 250,000.
    for (int lo = 1; lo <= bills; lo += step) {
        const int hi = std::min(bills, lo + step - 1);
        // The varying columns follow from the bill number i. In a shop of 1,000, bill 500 falls
        // 182 days after 1 January at 17:20, costs 10.25 and is on credit. The blank after the
        // percent sign in terms such as i % 97 must stay: without it QString::arg would take the
        // sign and the digits as a place to fill.
        test::execute(QStringLiteral(
                          "insert into Sales_Header_Tbl (CompanyCode, RegisterName, DocNo, CustName, BillDate, BillAmt, PaymentMode, Discount) "
                          "with recursive n(i) as (select %1 union all select i + 1 from n where i < %2) "
                          "select 'TOLO', 'Sales Register', i, 'CUSTOMER ' || (i % 97), %3, 10.25 + (i % 50), "
                          "case i % 3 when 0 then 'Cash' when 1 then 'Card' else 'Credit' end, 0 from n")
                          .arg(lo)
                          .arg(hi)
                          .arg(test::is_postgres()
                                   ? QStringLiteral("timestamp '2026-01-01 09:00' + (i * 365 / %1) * interval '1 day' + (i % 600) * interval '1 minute'").arg(bills)
                                   : QStringLiteral("datetime('2026-01-01 09:00:00', '+' || (i * 365 / %1) || ' days', '+' || (i % 600) || ' minutes')").arg(bills)));
        // Built from the headers just stored, so a line carries the key the database really gave
        // its bill. The DocNo range keeps a batch from copying the headers of earlier batches
        // again.
        test::execute(QStringLiteral(
                          "insert into Sales_Details_Tbl (SalesENum, ProdSrNo, ProdCode, ProdName, ProdQty, ProdRate, ProdDisVal, ProdTaxVal, ProdAmt) "
                          "select SalesENum, '1', 'P' || (DocNo % 50), 'PRODUCT ' || (DocNo % 50), 1, BillAmt, 0, 0, BillAmt from Sales_Header_Tbl "
                          "where RegisterName = 'Sales Register' and DocNo between %1 and %2")
                          .arg(lo)
                          .arg(hi));
    }
    if (test::is_postgres())
        test::execute(QStringLiteral("analyze"));
}

struct Case {
    const char* title;
    const char* file;
    QList<QPair<QString, QVariant>> params;
};

QList<Case> cases()
{
    const QDate from(2026, 1, 1), to(2026, 12, 31);
    return {
        {"Sales Register", "rptDateWiseSales.rpt", {{"CompanyCode", "TOLO"}, {"FromBillDate", from}, {"ToBillDate", to}}},
        {"Payment Mode (Cash)", "rptPaymentModeWiseReport.rpt",
         {{"CompanyCode", "TOLO"}, {"FromBillDate", from}, {"ToBillDate", to}, {"PaymentMode", "Cash"}}},
        {"Product Wise (PRODUCT 7)", "rptSalesProductWiseReport.rpt",
         {{"CompanyCode", "TOLO"}, {"ProdCode", ""}, {"ProdName", "PRODUCT 7"}, {"ProdType", ""}, {"FromBillDate", from}, {"ToBillDate", to}}},
    };
}

// The report's own query as it reaches the database: its placeholders made "?" marks with
// the values bound (":Name+1d" a day later).
std::pair<QString, QVariantList> bare_query(const Case& c)
{
    QFile f(report::report_path(QString::fromLatin1(c.file)));
    f.open(QIODevice::ReadOnly);
    QString sql = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("data")).toObject().value(QStringLiteral("sql")).toString();
    QVariantList values;
    // A colon that follows another is left alone, so a cast such as ::text is not taken for a
    // placeholder, nor is 09:00, where a digit follows. The second group catches the +1d ending:
    // with the dates of cases, :ToBillDate+1d becomes a mark bound to 1 January 2027.
    static const QRegularExpression mark(QStringLiteral("(?<!:):([A-Za-z_][A-Za-z0-9_]*)(\\+1d)?"));
    QString out;
    qsizetype at = 0;
    for (auto it = mark.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out += sql.mid(at, m.capturedStart() - at) + QLatin1Char('?');
        at = m.capturedEnd();
        QVariant v;
        // Names are matched without regard to case. A placeholder that no parameter names keeps
        // the empty QVariant and is bound as null; one used twice is bound twice, because the
        // marks are filled by position.
        for (const auto& [name, value] : c.params)
            if (name.compare(m.captured(1), Qt::CaseInsensitive) == 0)
                v = value;
        if (!m.captured(2).isEmpty())
            v = v.toDate().addDays(1);
        values << v;
    }
    return {out + sql.mid(at), values};
}

// Called anew for the viewer, the layout figures and the PDF, so that none of them starts from
// rows or pages another one has made. The callers keep this call outside their timed parts, so
// opening the file and setting the parameters is not measured.
report::ReportPtr open(const Case& c)
{
    report::Application app;
    auto rpt = app.open_report(report::report_path(QString::fromLatin1(c.file)));
    for (const auto& [name, value] : c.params)
        rpt->parameter_fields().get_item_by_name(name).add_current_value(value);
    return rpt;
}

template <typename F>
double time_ms(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The first 500 rows of a query as a report reads them: on a connection of its own that may
// only read (opened beforehand), in one reading unit.
double first_rows(const QString& sql, const QVariantList& values)
{
    // Opened before the clock starts, so connecting is left out of the figure. Inside, the reader
    // is declared after the unit and so is destroyed first, while the unit is still open.
    const data::ConnectionPtr reading = open_report_connection();
    return time_ms([&] {
        data::ReadOnlyUnit unit(reading);
        data::RowReader reader;
        std::vector<QVariantList> got;
        reader.open(sql, reading, values);
        reader.read(got, 500);
    });
}

struct Figures {
    double first = 0;
};

// An empty goal marks a row for information: met is then ignored and no verdict is printed.
void row(const QString& what, const QString& figure, const QString& beside, const QString& goal, bool met)
{
    std::printf("  %-44s %12s  %-28s %-26s %s\n", qPrintable(what), qPrintable(figure), qPrintable(beside), qPrintable(goal),
                goal.isEmpty() ? "" : (met ? "met" : "NOT MET"));
}

QString ms(double v) { return QStringLiteral("%1 ms").arg(v, 0, 'f', v < 10 ? 1 : 0); }

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << std::atoi(argv[i]);
    if (sizes.isEmpty())
        sizes = {1000, 100000};
    test::init_test_process();
    report::set_report_folder(QStringLiteral(ORBISK_SOURCE_DIR) + QStringLiteral("/CRRports"));
    report::set_progress_handler([](const QString&, int, int) { return true; });
    QTemporaryDir tmp;

    QHash<QString, Figures> base;  // the first size's figures, by report
    for (int size : sizes) {
        QElapsedTimer made;
        made.start();
        // make_shop empties the database first, so the sizes do not add up: 1000 and 100000 give a
        // second shop of 100,000 bills.
        make_shop(size);
        std::printf("\n%d bills (%s), made in %lld ms\n", size, test::is_postgres() ? "PostgreSQL" : "SQLite", made.elapsed());
        for (const Case& c : cases()) {
            std::printf(" %s\n", c.title);
            int rows = 0;
            const auto [bare_sql, bare_values] = bare_query(c);
            // Touching a field of each row makes sure the rows are really fetched. rows counts
            // those whose field(1) is valid.
            const double bare = time_ms([&] {
                data::Recordset rs;
                rs.open(bare_sql, db_connection, bare_values, data::CursorType::ForwardOnly, data::LockType::ReadOnly);
                for (; !rs.eof(); rs.move_next())
                    rows += rs.field(1).isValid() ? 1 : 0;
            });
            row(QStringLiteral("bare query"), ms(bare), QStringLiteral("%1 rows").arg(rows), QString(), true);
            // What bounds a first page: the first rows as a report reads them, on a reading
            // connection in its unit (on PostgreSQL through a cursor).
            const double bare_first = first_rows(bare_sql, bare_values);
            row(QStringLiteral("bare query, its first %1 rows").arg(500), ms(bare_first), QString(), QString(), true);

            // The first page, as a report window shows it.
            settle();
            // Taken after settle and before the viewer exists, so the growth covers the viewer,
            // the report and its first page together.
            const double before = rss_mb();
            auto viewer = std::make_unique<report::ReportViewer>();
            viewer->resize(1000, 800);
            viewer->show();
            auto rpt = open(c);
            const double first = time_ms([&] {
                viewer->set_report_source(rpt);
                viewer->zoom(100);
                viewer->view_report();
                QApplication::processEvents();
                // repaint draws at once instead of queueing, so the timer includes the drawing.
                viewer->repaint();
            });
            settle();
            const double grown = rss_mb() - before;
            if (!base.contains(QString::fromLatin1(c.title)))
                base[QString::fromLatin1(c.title)].first = first;
            // The first size is its own base and so shows 1.00x. For a later one either limit will
            // do: with a base of 40 ms and first rows in 50 ms, a page in 90 ms misses twice the
            // base but meets twice the first rows.
            const double first_base = base[QString::fromLatin1(c.title)].first;
            row(QStringLiteral("first page (%1)").arg(viewer->page_caption()), ms(first),
                QStringLiteral("%1x the %2-bill shop").arg(first / first_base, 0, 'f', 2).arg(sizes.first()),
                QStringLiteral("<= 2x (or 2x its first rows)"),
                first <= 2 * first_base || first <= 2 * bare_first || size == sizes.first());
            row(QStringLiteral("  memory while shown"), QStringLiteral("+%1 MB").arg(grown, 0, 'f', 1), QString(), QStringLiteral("<= +50 MB"),
                grown <= 50);
            row(QStringLiteral("  resident memory, the report open"), QStringLiteral("%1 MB").arg(rss_mb(), 0, 'f', 1), QString(),
                QStringLiteral("<= 120 MB"), rss_mb() <= 120);

            // The whole run: the last page, beside a fresh report's own read and layout.
            const double last = time_ms([&] {
                // Back to page 1 first, so that the trigger has the whole way to go.
                viewer->go_to_page(1);
                report::ReportViewer* v = viewer.get();
                QMetaObject::invokeMethod(v->actLastPage, "trigger");
                QApplication::processEvents();
                v->repaint();
            });
            auto fresh = open(c);
            // record_count comes before prepare so that reading the rows is timed by itself. The
            // goal below uses the bare query's time instead of this reading: 200 ms bare and 800
            // ms of layout allow 1,500 ms.
            const double read = time_ms([&] { fresh->record_count(); });
            const double lay = time_ms([&] { fresh->prepare(); });
            row(QStringLiteral("last page (%1)").arg(viewer->page_caption()), ms(last),
                QStringLiteral("read %1 + lay out %2").arg(ms(read), ms(lay)), QStringLiteral("<= 1.5x bare + layout"),
                last <= 1.5 * (bare + lay) || size == sizes.first());
            fresh.reset();
            viewer.reset();
            rpt.reset();
            settle();

            auto out = open(c);
            const double pdf = time_ms([&] { out->export_pdf(tmp.filePath(QStringLiteral("report.pdf"))); });
            row(QStringLiteral("export PDF (%1 pages)").arg(out->page_count()), ms(pdf), QString(), QString(), true);
            out.reset();
            settle();
        }
    }

    // The data environment's customer-wise sales for a customer with many bills beside one
    // with few: the designer's launch up to its first page.
    const int many = sizes.size() > 1 ? std::min(70000, sizes.last()) : 70000;
    test::reset_database();
    test::sign_in();
    QSettings(QStringLiteral("Orbisk"), QStringLiteral("Orbisk")).setValue(QStringLiteral("DataEnvironment1/Password"), QStringLiteral("wub"));
    if (test::is_postgres()) {
        // Roles belong to the server and outlast a reset database, so the role may be there from
        // an earlier run; the exception arm lets that pass. The grant covers the tables that exist
        // at this moment, so it comes after the reset.
        test::execute(QStringLiteral("do $$ begin create role dba login; exception when others then null; end $$"));
        test::execute(QStringLiteral("grant select on all tables in schema public to dba"));
    }
    // The count of 30 also tells the small customer apart: its DocNo starts at 1,000,001, clear of
    // the large customer's 1 to 70,000 with the default sizes. The arguments fill the marks by
    // number, not by their place in the text, so %4 may stand before %2.
    for (const auto& [name, count] : {std::pair{QStringLiteral("MANY BILLS"), many}, std::pair{QStringLiteral("FEW BILLS"), 30}})
        test::execute(QStringLiteral("insert into Sales_Header_Tbl (CompanyCode, RegisterName, DocNo, BillNo, CustName, SalesEDate, "
                                     "BillDate, BillAmt, RegNo, NetAmt, PaidAmt, BalAmt, PaymentMode) "
                                     "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                     "select 'TOLO', 'Sales Register', i + %4, 'B-' || i, '%2', %3, %3, 10.5 + (i % 50), 'R', 10.5, 0, 10.5, 'Cash' from n")
                          .arg(count)
                          .arg(name)
                          .arg(test::is_postgres() ? QStringLiteral("date '2026-01-01' + (i % 300)")
                                                   : QStringLiteral("date('2026-01-01', '+' || (i % 300) || ' days')"))
                          .arg(count == 30 ? 1000000 : 0));
    if (test::is_postgres())
        test::execute(QStringLiteral("analyze"));
    test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
    std::printf("\n data environment: the customer-wise sales designer\n");
    double few = 0;
    QString command_sql;
    {
        QFile f(report::report_path(QStringLiteral("designers/DataEnvironment1.json")));
        f.open(QIODevice::ReadOnly);
        // The command's SQL is used with :Param1 turned into marks. first_rows gets the name twice
        // below, so the command is expected to use the parameter twice.
        for (const QJsonValue& c : QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("commands")).toArray())
            if (c.toObject().value(QStringLiteral("name")).toString() == QLatin1String("cmdCutomerWiseSales_Grouping"))
                command_sql = c.toObject().value(QStringLiteral("sql")).toString().replace(QStringLiteral(":Param1"), QStringLiteral("?"));
    }
    // The small customer goes first because its launch time, kept in few, is the divisor for the
    // large one.
    for (const auto& [name, count] : {std::pair{QStringLiteral("FEW BILLS"), 30}, std::pair{QStringLiteral("MANY BILLS"), many}}) {
        const double bare_first = first_rows(command_sql, {name, name});
        row(QStringLiteral("the command's bare query, its first 500 rows (%1 bills)").arg(count), ms(bare_first), QString(), QString(), true);
        settle();
        const double before = rss_mb();
        const double t = time_ms([&] {
            launch_designer(QStringLiteral("CustomerWiseSalesRpt"), name);
            QApplication::processEvents();
        });
        settle();
        const double grown = rss_mb() - before;
        if (count == 30)
            few = t;
        QString caption;
        if (QWidget* w = ui::loaded_window(QStringLiteral("CustomerWiseSalesRpt")))
            if (auto* v = w->findChild<report::ReportViewer*>(QStringLiteral("CrystalActiveXReportViewer1")))
                caption = v->page_caption();
        row(QStringLiteral("launch, %1 bills (%2)").arg(count).arg(caption), ms(t),
            count == 30 ? QString() : QStringLiteral("%1x the 30-bill customer").arg(t / few, 0, 'f', 2),
            count == 30 ? QString() : QStringLiteral("<= 2x (or 2x its first rows)"), t <= 2 * few || t <= 2 * bare_first);
        row(QStringLiteral("  memory it adds"), QStringLiteral("+%1 MB").arg(grown, 0, 'f', 1), QString(), QString(), true);
        // Closes the designer window so that the next customer gets a new one and its memory is
        // measured from a like starting point.
        test::close_windows();
    }
    return 0;
}
