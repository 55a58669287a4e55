// A report over 100,000 bills: the bare query beside the report's own steps (reading and
// laying out, the viewer's preview, PDF export), on the test fixture's database.
//
//   ORBISK_TEST_BACKEND=sqlite QT_QPA_PLATFORM=offscreen build/bench/report_bench [rows]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "fixture.h"
#include "platform/data/data.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "session/session.h"

using namespace orbisk;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    test::init_test_process();
    test::reset_database();
    test::sign_in();
    report::set_report_folder(QStringLiteral(ORBISK_SOURCE_DIR) + QStringLiteral("/CRRports"));

    QElapsedTimer t;
    t.start();
    // Bills spread over 30 days, three payment modes.
    test::execute(QStringLiteral(
        "insert into Sales_Header_Tbl (CompanyCode, RegisterName, DocNo, CustName, BillDate, BillAmt, PaymentMode) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
        "select 'TOLO', 'Sales Register', i, 'CUSTOMER ' || (i % 97), "
        "%2, 10 + (i % 50), case i % 3 when 0 then 'Cash' when 1 then 'Card' else 'Credit' end from n")
                      .arg(rows)
                      .arg(test::is_postgres() ? QStringLiteral("timestamp '2026-03-01 09:00' + (i % 30) * interval '1 day'")
                                               : QStringLiteral("datetime('2026-03-01 09:00:00', '+' || (i % 30) || ' days')")));
    std::printf("made %d bills in %lld ms\n", rows, t.elapsed());

    const QDate from(2026, 3, 1), to(2026, 3, 31);
    t.restart();
    {
        data::Recordset rs;
        rs.open(QStringLiteral("select SHT.BillDate, SHT.DocNo, SHT.CustName, SHT.PaymentMode, SHT.BillAmt from Sales_Header_Tbl SHT "
                               "where SHT.CompanyCode = ? and SHT.BillDate >= ? and SHT.BillDate < ? order by SHT.BillDate, SHT.DocNo"),
                db_connection, {company_code, from, to.addDays(1)}, data::CursorType::ForwardOnly, data::LockType::ReadOnly);
        int n = 0;
        for (; !rs.eof(); rs.move_next())
            n += rs.field(1).isValid() ? 1 : 0;
        std::printf("%-36s %8lld ms  (%d rows)\n", "bare query", t.elapsed(), n);
    }

    report::Application reports;
    auto rpt = reports.open_report(report::report_path(QStringLiteral("rptDateWiseSales.rpt")));
    rpt->parameter_fields().get_item_by_name(QStringLiteral("CompanyCode")).add_current_value(company_code);
    rpt->parameter_fields().get_item_by_name(QStringLiteral("FromBillDate")).add_current_value(from.toString(Qt::ISODate));
    rpt->parameter_fields().get_item_by_name(QStringLiteral("ToBillDate")).add_current_value(to.toString(Qt::ISODate));
    t.restart();
    const int n = rpt->record_count();
    std::printf("%-36s %8lld ms  (%d rows)\n", "report: read the data", t.elapsed(), n);
    t.restart();
    const int pages = rpt->prepare();
    std::printf("%-36s %8lld ms  (%d pages)\n", "report: lay out", t.elapsed(), pages);

    report::ReportViewer viewer;
    viewer.resize(1000, 800);
    viewer.show();
    t.restart();
    viewer.set_report_source(rpt);
    viewer.view_report();
    QApplication::processEvents();
    std::printf("%-36s %8lld ms\n", "viewer: show", t.elapsed());

    QTemporaryDir tmp;
    t.restart();
    rpt->export_pdf(tmp.filePath(QStringLiteral("big.pdf")));
    std::printf("%-36s %8lld ms\n", "export PDF", t.elapsed());
    return 0;
}
