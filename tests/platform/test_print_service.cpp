// A print service that takes the connection and never answers: Print Label, the invoice's own
// Print (the default printer) and the viewer's Print each give up after about 5 seconds and say
// that the print service did not answer, and the windows go on painting meanwhile.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cups/cups.h>

#include "billing/frmCryInvoice.h"
#include "fixture.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/spool/spool.h"
#include "ui_driver.h"

using namespace orbisk;

namespace {

// Takes every connection and keeps it open, reading nothing and answering nothing.
class SilentService : public QObject {
public:
    // Given no port, listen() takes a free one from the system, so runs do not collide. One
    // newConnection signal can stand for several waiting connections, hence the loop until none is
    // pending.
    SilentService()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection())
                held << s;
        });
    }
    // The port is known only once listen() has succeeded, so check isListening() before using
    // this.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    QTcpServer server;
    // The sockets are children of the server, which deletes them; this list only refers to them
    // and shows whether anyone connected.
    QList<QTcpSocket*> held;
};

}  // namespace

// Points CUPS at a local server that stays silent, then prints in three ways and looks at the
// message, the time taken and whether timers kept firing. Each row prepares its window first and
// keeps only the last click in press, so the clock covers nothing but the printing. The CUPS
// server, the print target and the dialog hook are shared by the whole process, so the test puts
// them back before it checks anything.
class TestPrintService : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QByteArray saved_server;

private slots:
    void initTestCase()
    {
        test::init_test_process();
        QVERIFY(tmp.isValid());
        saved_server = qgetenv("CUPS_SERVER");
    }
    void cleanupTestCase()
    {
        // qgetenv() gives an empty array for a variable that was not set, so that case is restored
        // by removing it.
        if (saved_server.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", saved_server);
    }
    void init()
    {
        test::reset_database();
        test::sign_in();
    }

    void a_silent_print_service_is_told_after_about_5_seconds_data()
    {
        // way picks the route taken in the test body; says is the entire message expected, not a
        // part of it.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("says");
        QTest::newRow("Print Label") << "labels"
                                     << "The labels were not printed: the print service did not answer within 5 seconds.";
        QTest::newRow("the invoice's Print") << "invoice"
                                             << "The report \"Invoice\" was not printed: the print service did not "
                                                "answer within 5 seconds.";
        QTest::newRow("the viewer's Print") << "dialog"
                                            << "The report \"Invoice\" was not printed: the print service did not "
                                               "answer within 5 seconds.";
    }
    void a_silent_print_service_is_told_after_about_5_seconds()
    {
        QFETCH(QString, way);
        QFETCH(QString, says);
        SilentService service;
        // With nobody listening the connection would be refused at once, and the test would meet a
        // different failure from the silence it is about.
        QVERIFY(service.server.isListening());
        qputenv("CUPS_SERVER", service.address().toLatin1());
        cupsSetServer(nullptr);  // this thread reads the variable afresh

        // What the user does, set up before the print service is asked.
        std::function<void()> press;
        frmCryInvoice* invoice = nullptr;
        if (way == QLatin1String("labels")) {
            QSettings().setValue(QStringLiteral("Labels/JobFile"), tmp.filePath(QStringLiteral("labels.prn")));
            QWidget* w = test::open(QStringLiteral("frmCustomerProductList"));
            test::click(test::child<QPushButton>(w, QStringLiteral("cmdAdd")));
            test::type(test::child<QLineEdit>(w, QStringLiteral("txtProdCode")), QStringLiteral("8901234"));
            test::type(test::child<QLineEdit>(w, QStringLiteral("txtProdName")), QStringLiteral("TOOTH PASTE"));
            test::type(test::child<QLineEdit>(w, QStringLiteral("txtMRP")), QStringLiteral("45.5"));
            test::type(test::child<QLineEdit>(w, QStringLiteral("txtLblQty")), QStringLiteral("3"));
            auto* button = test::child<QPushButton>(w, QStringLiteral("cmdPrintLable"));
            // Only the click is stored; filling in the form has already happened and does not
            // count towards the time.
            press = [button] { test::click(button); };
        } else {
            const qint64 e = test::insert(QStringLiteral("Sales_Header_Tbl"),
                                          {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("DocNo"),
                                           QStringLiteral("CustName"), QStringLiteral("BillAmt"), QStringLiteral("PaymentMode")},
                                          {QStringLiteral("TOLO"), QStringLiteral("Sales Register"), 12,
                                           QStringLiteral("CounterSales"), 10.0, QStringLiteral("Cash")});
            invoice = test::open_as<frmCryInvoice>(QStringLiteral("frmCryInvoice"));
            QVERIFY(invoice);
            // The invoice takes the bill's key as text, here the one the insert has just returned.
            // The report is shown before the clock starts.
            invoice->PrintCryInvoice(QString::number(e));
            test::settle();
            if (way == QLatin1String("invoice")) {
                auto* button = test::child<QPushButton>(invoice, QStringLiteral("cmdPrint"));
                press = [button] { test::click(button); };
            } else {
                auto* viewer = test::child<report::ReportViewer>(invoice, QStringLiteral("CrystalActiveXReportViewer1"));
                QAction* print = test::child<QAction>(viewer, QStringLiteral("actPrint"));
                press = [print] { test::trigger(print); };
            }
        }
        // Kept so that the target the other tests rely on can be put back after the click.
        const report::PrintTarget printing = report::print_target();
        report::set_print_target(report::PrintTarget::default_printer());
        bool dialog_opened = false;
        // Stands in for the print dialog and notes that it was reached, which must not happen
        // while the service is silent.
        report::set_print_dialog_hook([&](QPrinter&, int, int, QWidget*) {
            dialog_opened = true;
            return false;
        });

        // The window's own thread keeps running its timers while the print service is asked.
        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(100);
        // The handler holds a reference to ticks, which is declared before the timer and so
        // outlives it.
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start();
        // Drops whatever the setup may have shown, so the list compared below holds only messages
        // from the click.
        test::messages().clear();
        QElapsedTimer took;
        took.start();
        press();
        // The click returns only once the attempt is over, so this is the full wait. The lower
        // bound of 4000 ms shows that the program did wait, the upper one that it gave up by
        // itself.
        const qint64 ms = took.elapsed();
        ticker.stop();
        // Restored before the checks, because a failing check leaves the function at once and
        // would hand the default printer and the dead address to whatever runs next.
        report::set_print_target(printing);
        report::set_print_dialog_hook([](QPrinter&, int, int, QWidget*) { return false; });
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);

        QCOMPARE(test::messages().texts(), QStringList{says});
        QVERIFY(!dialog_opened);
        // Tells a real wait on the service from a message shown without connecting to it.
        QVERIFY2(!service.held.isEmpty(), "the print service was never asked");
        // About the bound, not the library's own minute.
        QVERIFY2(ms >= 4000 && ms < 20000, qPrintable(QString::number(ms)));
        // Five seconds hold about fifty ticks of 100 ms; asking for 20 leaves room for a slow
        // machine, while a blocked thread would give next to none.
        QVERIFY2(ticks >= 20, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(ms)));
    }
};

QTEST_MAIN(TestPrintService)
#include "test_print_service.moc"
