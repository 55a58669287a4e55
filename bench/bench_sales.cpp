// The counter's hot paths, each measured beside the bare SQL it needs, on an embedded
// (SQLite) database of 100,000 items and 100,000 bills of 10 lines:
//   - a barcode look-up and a name look-up (the line grid's look-ups),
//   - the next-number query (Add),
//   - saving a 20-line bill (the duplicate test, the header, its key and the lines, one unit).
// At the end it prints each path's time divided by its bare SQL's time (target: within 2x).
//
//   cmake --build build-bench --target bench_sales && build-bench/bench/bench_sales [--benchmark_min_time=0.5]
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

#include "billing/DocumentForm.h"
#include "billing/LineGrid.h"
#include "fixture.h"
#include "platform/ui/numbers.h"
#include "session/session.h"

using namespace orbisk;

namespace {

constexpr int kItems = 100000;
constexpr int kBills = 100000;
constexpr int kLinesPerBill = 10;
const QString kReg = QStringLiteral("Sales Register");

// Pads the number to ten digits behind a fixed 89, so code_of(42) is 890000000042. make_data
// stores these codes and the look-ups build them again from a number, so a change of format must
// stay inside this function.
QString code_of(int i) { return QStringLiteral("89%1").arg(i, 10, 10, QLatin1Char('0')); }
QString name_of(int i) { return QStringLiteral("ITEM %1").arg(i, 6, 10, QLatin1Char('0')); }

// Inserts rows many to a statement, on the fixture's own connection.
void fill(const QString& table, const QStringList& columns, int count, const std::function<QVariantList(int)>& row)
{
    // Caps the values bound in one statement at 900: four columns give 225 rows a statement, seven
    // give 128 rows with 896 values. The list must name from 1 to 900 columns, since none divides
    // by zero and more than 900 makes a step of 0 that keeps the loop in place.
    const int per_statement = 900 / int(columns.size());
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString one = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    auto conn = test::db();
    // One transaction spans the batches; without it SQLite would commit after each statement, and
    // the detail lines would take far longer to fill.
    conn->begin();
    for (int start = 0; start < count; start += per_statement) {
        const int end = std::min(count, start + per_statement);
        QStringList groups;
        QVariantList params;
        for (int i = start; i < end; ++i) {
            groups << one;
            // Appends the row's values to the flat list, not as a nested list, so they follow the
            // marks in groups from left to right. row must return as many values as columns has
            // names, in the same order.
            params << row(i);
        }
        conn->execute(QStringLiteral("insert into %1 (%2) values %3")
                          .arg(table, columns.join(QLatin1Char(',')), groups.join(QLatin1Char(','))),
                      params);
    }
    conn->commit();
}

void make_data()
{
    QElapsedTimer t;
    t.start();
    fill(QStringLiteral("CustomerProductList"),
         {QStringLiteral("ProdCode"), QStringLiteral("ProdName"), QStringLiteral("MRP"), QStringLiteral("CompanyCode")},
         kItems, [](int i) { return QVariantList{code_of(i), name_of(i), 10.0 + i % 500, QStringLiteral("TOLO")}; });
    const QDateTime when = QDateTime::currentDateTime();
    fill(QStringLiteral("Sales_Header_Tbl"),
         {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("CustName"),
          QStringLiteral("DocNo"), QStringLiteral("BillDate"), QStringLiteral("PaymentMode"), QStringLiteral("BillAmt")},
         kBills, [&](int i) {
             return QVariantList{QStringLiteral("TOLO"), kReg, QStringLiteral("CounterSales"), i + 1, when,
                                 QStringLiteral("Cash"), 100.0};
         });
    fill(QStringLiteral("Sales_Details_Tbl"),
         {QStringLiteral("SalesENum"), QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"), QStringLiteral("ProdName"),
          QStringLiteral("ProdQty"), QStringLiteral("ProdRate"), QStringLiteral("ProdAmt")},
         kBills * kLinesPerBill, [](int i) {
             const int item = (i * 7919) % kItems;
             return QVariantList{i / kLinesPerBill + 1, QString::number(i % kLinesPerBill + 1), code_of(item),
                                 name_of(item), 1.0, 10.0, 10.0};
         });
    test::execute(QStringLiteral("analyze"));
    std::printf("Filled %d items, %d bills, %d lines in %.1f s\n", kItems, kBills, kBills * kLinesPerBill,
                t.elapsed() / 1000.0);
}

// Pseudo-random number from 0 to n - 1, from a fixed seed, so runs with the same calls draw the
// same numbers. The low 8 bits are dropped because they repeat quickly in a generator of this
// kind. The first call gives s = 3554416254, shifted 13884438, and so pick(100000) returns 84438.
// n must be above 0.
int pick(int n)
{
    static unsigned s = 12345;
    s = s * 1103515245u + 12345u;
    return int((s >> 8) % unsigned(n));
}

// ------------------------------------------------------------------ look-ups

void BM_BarcodeLookup(benchmark::State& st)
{
    for (auto _ : st)
        benchmark::DoNotOptimize(find_item_by_code(code_of(pick(kItems))));
}
void BM_BarcodeLookup_BareSQL(benchmark::State& st)
{
    QSqlQuery q(db_connection->database());
    q.setForwardOnly(true);
    // Prepared once outside the loop, so the bare side pays for binding, running and reading, not
    // for parsing. The code is built inside the loop as in the other benchmark, which keeps that
    // cost out of the comparison.
    q.prepare(QStringLiteral("select ProdCode, ProdName, MRP from CustomerProductList where ProdCode = ?"));
    for (auto _ : st) {
        q.addBindValue(code_of(pick(kItems)));
        q.exec();
        q.next();
        benchmark::DoNotOptimize(q.value(1));
        // Releases the result but keeps the statement prepared for the next round. exec has
        // already set the bind position back, so the next addBindValue fills the first mark again.
        q.finish();
    }
}
void BM_NameLookup(benchmark::State& st)
{
    for (auto _ : st)
        benchmark::DoNotOptimize(find_item_by_name(name_of(pick(kItems))));
}
void BM_NameLookup_BareSQL(benchmark::State& st)
{
    QSqlQuery q(db_connection->database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select ProdCode, ProdName, MRP from CustomerProductList where ProdName = ?"));
    for (auto _ : st) {
        q.addBindValue(name_of(pick(kItems)));
        q.exec();
        q.next();
        benchmark::DoNotOptimize(q.value(0));
        q.finish();
    }
}

// ------------------------------------------------------------------ numbering

DocumentStore sales_store()
{
    return DocumentStore({QStringLiteral("Sales_Header_Tbl"), QStringLiteral("Sales_Details_Tbl"), QStringLiteral("SalesENum")});
}

void BM_NextNumber(benchmark::State& st)
{
    const DocumentStore store = sales_store();
    for (auto _ : st)
        benchmark::DoNotOptimize(store.next_number(kReg));
}
void BM_NextNumber_BareSQL(benchmark::State& st)
{
    QSqlQuery q(db_connection->database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select max(DocNo) from Sales_Header_Tbl where RegisterName = ?"));
    for (auto _ : st) {
        q.addBindValue(kReg);
        q.exec();
        q.next();
        benchmark::DoNotOptimize(q.value(0));
        q.finish();
    }
}

// ------------------------------------------------------------------ saving

constexpr int kBillLines = 20;
// Next unused bill number, shared by both save benchmarks. It must live outside them because the
// library calls a benchmark function several times while it settles the iteration count; a counter
// started afresh would meet numbers already saved, and the round would time little more than the
// duplicate test.
int g_next_doc = kBills + 1;

// The bare version takes its column names from header_for(0) and its values from a later call, so
// the pairs must keep the same names and order whatever doc is. company_code comes from the
// session, so the sign-in has to come first.
DocumentStore::Values header_for(int doc)
{
    return {{QStringLiteral("SalesEDate"), QDate::currentDate()},     {QStringLiteral("CompanyCode"), company_code},
            {QStringLiteral("RegisterName"), kReg},                   {QStringLiteral("CustName"), QStringLiteral("CounterSales")},
            {QStringLiteral("ChallanNo"), QString()},                 {QStringLiteral("ChallanDate"), QDate::currentDate()},
            {QStringLiteral("BillNo"), QString()},                    {QStringLiteral("BillDate"), QDateTime::currentDateTime()},
            {QStringLiteral("BillAmt"), 200.0},                       {QStringLiteral("DocNo"), doc},
            {QStringLiteral("SalesRemark"), QString()},               {QStringLiteral("PaymentMode"), QStringLiteral("Cash")},
            {QStringLiteral("Balance"), 200.0},                       {QStringLiteral("Advance"), 0.0},
            {QStringLiteral("Discount"), 0.0}};
}

// Nine values in the order of lines.columns in BM_SaveBill20 and of the columns after SalesENum in
// the bare insert; a change here has to be made in both. n counts from 0, the stored serial number
// from 1 as text.
QVariantList line_for(int n)
{
    const int item = pick(kItems);
    return {QString::number(n + 1), code_of(item), name_of(item), 1.0, 10.0, 0.0, 0.0, 10.0, QString()};
}

void BM_SaveBill20(benchmark::State& st)
{
    const DocumentStore store = sales_store();
    DocumentStore::Lines lines;
    lines.columns = {QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"), QStringLiteral("ProdName"),
                     QStringLiteral("ProdQty"),  QStringLiteral("ProdRate"), QStringLiteral("ProdDisVal"),
                     QStringLiteral("ProdTaxVal"), QStringLiteral("ProdAmt"), QStringLiteral("Narration")};
    for (auto _ : st) {
        st.PauseTiming();
        const int doc = g_next_doc++;
        const DocumentStore::Values header = header_for(doc);
        lines.rows.clear();
        for (int n = 0; n < kBillLines; ++n)
            lines.rows << line_for(n);
        st.ResumeTiming();
        if (store.number_owner(kReg, doc) == 0)
            benchmark::DoNotOptimize(store.insert(header, lines));
    }
}
void BM_SaveBill20_BareSQL(benchmark::State& st)
{
    QSqlDatabase db = db_connection->database();
    QSqlQuery check(db), head(db), key(db), line(db);
    check.prepare(QStringLiteral("select SalesENum from Sales_Header_Tbl where RegisterName = ? and DocNo = ?"));
    QStringList cols, marks;
    for (const auto& [c, v] : header_for(0)) {
        cols << c;
        marks << QStringLiteral("?");
    }
    head.prepare(QStringLiteral("insert into Sales_Header_Tbl (%1) values (%2)").arg(cols.join(','), marks.join(',')));
    line.prepare(QStringLiteral("insert into Sales_Details_Tbl (SalesENum, ProdSrNo, ProdCode, ProdName, ProdQty, ProdRate, "
                                "ProdDisVal, ProdTaxVal, ProdAmt, Narration) values (?,?,?,?,?,?,?,?,?,?)"));
    for (auto _ : st) {
        st.PauseTiming();
        const int doc = g_next_doc++;
        const DocumentStore::Values header = header_for(doc);
        QList<QVariantList> rows;
        for (int n = 0; n < kBillLines; ++n)
            rows << line_for(n);
        st.ResumeTiming();
        check.addBindValue(kReg);
        check.addBindValue(doc);
        check.exec();
        const bool taken = check.next();
        check.finish();
        if (taken)
            continue;
        db.transaction();
        for (const auto& [c, v] : header)
            head.addBindValue(v);
        head.exec();
        // Read before the lines go in, since an insert into the details table would replace the
        // value with that line's own row id.
        key.exec(QStringLiteral("select last_insert_rowid()"));
        key.next();
        const qint64 k = key.value(0).toLongLong();
        key.finish();
        for (const QVariantList& r : rows) {
            line.addBindValue(k);
            for (const QVariant& v : r)
                line.addBindValue(v);
            line.exec();
        }
        db.commit();
    }
}

BENCHMARK(BM_BarcodeLookup);
BENCHMARK(BM_BarcodeLookup_BareSQL);
BENCHMARK(BM_NameLookup);
BENCHMARK(BM_NameLookup_BareSQL);
BENCHMARK(BM_NextNumber);
BENCHMARK(BM_NextNumber_BareSQL);
// Saving is registered after the look-ups and the numbering because it adds bills to the table the
// numbering reads.
BENCHMARK(BM_SaveBill20);
BENCHMARK(BM_SaveBill20_BareSQL);

// Collects each run's time, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by benchmark name, which pairs a path with the same name plus _BareSQL in main. A
    // later run under the same name replaces the earlier time.
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("ORBISK_TEST_BACKEND", "sqlite");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    test::init_test_process();
    test::reset_database();
    test::sign_in();
    make_data();
    open_connection();  // a connection that sees the filled tables fresh

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nPath                  time / bare SQL time (target <= 2.00)\n");
    // A pair is skipped when a filter left one of its two runs out, so no ratio is made from a
    // missing time. Times of 30 and 20 print as 1.50.
    for (const char* path : {"BM_BarcodeLookup", "BM_NameLookup", "BM_NextNumber", "BM_SaveBill20"}) {
        const std::string p(path), bare = p + "_BareSQL";
        if (reporter.times.count(p) && reporter.times.count(bare) && reporter.times[bare] > 0)
            std::printf("%-20s  %.2f\n", path, reporter.times[p] / reporter.times[bare]);
    }
    benchmark::Shutdown();
    return 0;
}
