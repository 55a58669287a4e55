// The report viewer's toolbar on an invoice of several pages: paging by button and key,
// zoom, Print through the print dialog (pages, copies) and Export as PDF, read back.
#include <QAction>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPageRanges>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "billing/frmCryInvoice.h"
#include "fixture.h"
#include "pdf.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;
using test::pdf_text;

namespace {

constexpr int kLines = 120;

// A bill long enough for an invoice of three pages or more.
qint64 add_long_bill()
{
    const qint64 e = test::insert(QStringLiteral("Sales_Header_Tbl"),
                                  {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("DocNo"),
                                   QStringLiteral("CustName"), QStringLiteral("BillDate"), QStringLiteral("BillAmt"),
                                   QStringLiteral("PaymentMode"), QStringLiteral("Discount")},
                                  {QStringLiteral("TOLO"), QStringLiteral("Sales Register"), 7, QStringLiteral("CounterSales"),
                                   QDateTime(QDate(2026, 3, 5), QTime(11, 0)), double(kLines * 2), QStringLiteral("Cash"), 0.0});
    for (int i = 1; i <= kLines; ++i)
        test::insert(QStringLiteral("Sales_Details_Tbl"),
                     {QStringLiteral("SalesENum"), QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"), QStringLiteral("ProdName"),
                      QStringLiteral("ProdQty"), QStringLiteral("ProdRate"), QStringLiteral("ProdDisVal"),
                      QStringLiteral("ProdTaxVal"), QStringLiteral("ProdAmt")},
                     {e, QString::number(i), QStringLiteral("C%1").arg(i), QStringLiteral("ITEM NUMBER %1").arg(i), 1.0, 2.0, 0.0,
                      0.0, 2.0});
    return e;
}

// The page numbers ("Page N of M") of a PDF's pages, in file order.
QList<int> printed_pages(const QString& path)
{
    QList<int> out;
    const QStringList pages = pdf_text(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    static const QRegularExpression re(QStringLiteral("Page (\\d+) of \\d+"));
    for (const QString& p : pages) {
        const auto m = re.match(p);
        if (m.hasMatch())
            out << m.captured(1).toInt();
    }
    return out;
}

// The page whose top edge stands at the top of the preview's view (0 when none is there).
int page_at_top(report::ReportViewer* viewer)
{
    auto* view = viewer->preview()->findChild<QGraphicsView*>();
    if (!view || !view->scene())
        return 0;
    QList<QGraphicsItem*> pages;
    for (QGraphicsItem* item : view->scene()->items())
        if (!item->parentItem())
            pages << item;
    std::sort(pages.begin(), pages.end(), [](auto* a, auto* b) { return a->pos().y() < b->pos().y(); });
    for (int i = 0; i < pages.size(); ++i) {
        // The paper's top edge (its shadow lies around it).
        const int top = view->mapFromScene(pages[i]->pos()).y();
        if (top >= 0 && top <= 30)
            return i + 1;
    }
    return 0;
}

struct DialogCall {
    int page_count = 0;
    int current_page = 0;
};

}  // namespace

class TestViewer : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    frmCryInvoice* window = nullptr;
    report::ReportViewer* viewer = nullptr;
    int pages = 0;
    QList<DialogCall> dialogs;

    QAction* act(const char* name) { return child<QAction>(viewer, QLatin1String(name)); }
    QString caption() { return child<QLabel>(viewer, QStringLiteral("lblPage"))->text(); }

    // The print dialog as the user fills it in: a PDF file instead of a printer, then the
    // range, copies and collation the test gives. A range kind of -1 cancels.
    void answer_print_dialog(const QString& file, int range, int from = 0, int to = 0, int copies = 1, bool collate = true)
    {
        report::set_print_dialog_hook([=, this](QPrinter& printer, int count, int current, QWidget*) {
            dialogs << DialogCall{count, current};
            if (range < 0)
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPrintRange(QPrinter::PrintRange(range));
            if (range == QPrinter::PageRange)
                printer.setFromTo(from, to);
            printer.setCopyCount(copies);
            printer.setCollateCopies(collate);
            return true;
        });
    }

private slots:
    void initTestCase() { test::init_test_process(); }

    void init()
    {
        test::reset_database();
        test::sign_in();
        dialogs.clear();
        const qint64 e = add_long_bill();
        window = test::open_as<frmCryInvoice>(QStringLiteral("frmCryInvoice"));
        QVERIFY(window);
        window->PrintCryInvoice(QString::number(e));
        test::settle();
        viewer = child<report::ReportViewer>(window, QStringLiteral("CrystalActiveXReportViewer1"));
        pages = viewer->page_count();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QVERIFY(test::messages().seen.isEmpty());
    }

    void cleanup()
    {
        report::set_print_dialog_hook([](QPrinter&, int, int, QWidget*) { return false; });
        report::set_save_file_chooser([](QWidget*, const QString&) { return QString(); });
    }

    // Steps: the toolbar's actions by name, or keys ("PgDn", "PgUp", "^Home", "^End")
    // pressed in the preview; 0 for the last page and -1 for the one before it.
    void paging_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("page");
        QTest::newRow("opens at the first page") << QStringList{} << 1;
        QTest::newRow("next") << QStringList{"actNextPage"} << 2;
        QTest::newRow("page down twice") << QStringList{"PgDn", "PgDn"} << 3;
        QTest::newRow("last") << QStringList{"actLastPage"} << 0;
        QTest::newRow("ctrl end, then page up") << QStringList{"^End", "PgUp"} << -1;
        QTest::newRow("last, then previous") << QStringList{"actLastPage", "actPrevPage"} << -1;
        QTest::newRow("first after last") << QStringList{"actLastPage", "actFirstPage"} << 1;
        QTest::newRow("ctrl home after next") << QStringList{"actNextPage", "^Home"} << 1;
        QTest::newRow("page down stops at the end") << QStringList{"^End", "PgDn", "PgDn"} << 0;
        QTest::newRow("page up stops at the start") << QStringList{"PgUp"} << 1;
    }
    void paging()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, page);
        if (page <= 0)
            page += pages;
        const QHash<QString, int> keys{{"PgDn", Qt::Key_PageDown}, {"PgUp", Qt::Key_PageUp},
                                       {"^Home", Qt::Key_Home}, {"^End", Qt::Key_End}};
        for (const QString& s : steps) {
            if (keys.contains(s))
                test::press(viewer->preview(), keys[s], s.startsWith('^') ? Qt::ControlModifier : Qt::NoModifier);
            else
                test::trigger(act(qPrintable(s)));
        }
        QCOMPARE(viewer->current_page(), page);
        QCOMPARE(caption(), QStringLiteral("page %1 of %2").arg(page).arg(pages));
        QCOMPARE(page_at_top(viewer), page);
        QCOMPARE(viewer->preview()->currentPage(), page);
        QCOMPARE(act("actFirstPage")->isEnabled(), page > 1);
        QCOMPARE(act("actPrevPage")->isEnabled(), page > 1);
        QCOMPARE(act("actNextPage")->isEnabled(), page < pages);
        QCOMPARE(act("actLastPage")->isEnabled(), page < pages);
    }

    // The viewer's keys work wherever the focus is in the invoice window, and the window's
    // own Print button still prints on the default printer without a dialog.
    void keys_reach_the_viewer_from_the_whole_window()
    {
        auto* print = child<QPushButton>(window, QStringLiteral("cmdPrint"));
        test::press(print, Qt::Key_PageDown);
        QCOMPARE(viewer->current_page(), 2);
        answer_print_dialog(tmp.filePath(QStringLiteral("keys.pdf")), -1);
        test::press(print, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].page_count, pages);
        QCOMPARE(dialogs[0].current_page, 2);

        const int jobs = report::print_jobs();
        test::click(print);
        QCOMPARE(report::print_jobs(), jobs + 1);
        QCOMPARE(dialogs.size(), 1);
    }

    void zoom()
    {
        QCOMPARE(viewer->zoom_percent(), 75);
        QCOMPARE(child<QLabel>(viewer, QStringLiteral("lblZoom"))->text(), QStringLiteral("75%"));
        test::press(viewer->preview(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(viewer->zoom_percent(), 100);
        QVERIFY(qAbs(viewer->preview()->zoomFactor() - 1.0) < 1e-9);
        test::press(viewer->preview(), Qt::Key_Minus, Qt::ControlModifier);
        test::press(viewer->preview(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(viewer->zoom_percent(), 50);
        QCOMPARE(child<QLabel>(viewer, QStringLiteral("lblZoom"))->text(), QStringLiteral("50%"));

        // Fit width and whole page keep the page on screen; zooming in goes on from there.
        test::trigger(act("actNextPage"));
        test::trigger(act("actFitWidth"));
        QCOMPARE(viewer->preview()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        QCOMPARE(viewer->current_page(), 2);
        QCOMPARE(page_at_top(viewer), 2);
        test::trigger(act("actWholePage"));
        QCOMPARE(viewer->preview()->zoomMode(), QPrintPreviewWidget::FitInView);
        QCOMPARE(viewer->current_page(), 2);
        auto* view = viewer->preview()->findChild<QGraphicsView*>();
        QVERIFY(view);
        const int whole = viewer->zoom_percent();
        QVERIFY2(whole < 75, qPrintable(QString::number(whole)));
        test::trigger(act("actZoomIn"));
        QVERIFY(viewer->zoom_percent() > whole);
        QCOMPARE(viewer->preview()->zoomMode(), QPrintPreviewWidget::CustomZoom);

        // A resize of the invoice window puts its zoom back to 75.
        window->setWindowState(Qt::WindowNoState);
        window->resize(700, 500);
        test::settle();
        QCOMPARE(viewer->zoom_percent(), 75);
    }

    // What the print dialog chooses (all pages, a range, the current page, copies) is
    // what reaches the printer; here a PDF file, read back page by page.
    void print_with_the_dialog_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("printed");  // 0: every page
        QTest::newRow("all pages") << int(QPrinter::AllPages) << 0 << 0 << 1 << true << QList<int>{0};
        QTest::newRow("pages 2 to 3") << int(QPrinter::PageRange) << 2 << 3 << 1 << true << QList<int>{2, 3};
        QTest::newRow("current page") << int(QPrinter::CurrentPage) << 0 << 0 << 1 << true << QList<int>{2};
        QTest::newRow("two copies collated") << int(QPrinter::PageRange) << 1 << 2 << 2 << true << QList<int>{1, 2, 1, 2};
        QTest::newRow("two copies uncollated") << int(QPrinter::PageRange) << 1 << 2 << 2 << false << QList<int>{1, 1, 2, 2};
        QTest::newRow("range beyond the end") << int(QPrinter::PageRange) << 2 << 99 << 1 << true << QList<int>{-2};
    }
    void print_with_the_dialog()
    {
        QFETCH(int, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, printed);
        if (printed == QList<int>{0}) {
            printed.clear();
            for (int i = 1; i <= pages; ++i)
                printed << i;
        } else if (printed == QList<int>{-2}) {
            printed.clear();
            for (int i = 2; i <= pages; ++i)
                printed << i;
        }
        const QString file = tmp.filePath(QStringLiteral("printed-%1.pdf").arg(QTest::currentDataTag()));
        test::trigger(act("actNextPage"));
        answer_print_dialog(file, range, from, to, copies, collate);
        const int jobs = report::print_jobs();
        test::trigger(act("actPrint"));
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].page_count, pages);
        QCOMPARE(dialogs[0].current_page, 2);
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(printed_pages(file), printed);
        QCOMPARE(report::print_jobs(), jobs);  // the default printer's count is not touched
        QVERIFY(pdf_text(file).contains(QStringLiteral("ITEM NUMBER")));
    }

    void print_cancelled_or_refused()
    {
        const QString file = tmp.filePath(QStringLiteral("never.pdf"));
        answer_print_dialog(file, -1);
        test::trigger(act("actPrint"));
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(!QFile::exists(file));
        QVERIFY(test::messages().seen.isEmpty());

        answer_print_dialog(file, int(QPrinter::PageRange), pages + 1, pages + 3);
        QVERIFY(!viewer->print_with_dialog());
        QVERIFY(!QFile::exists(file));
        QCOMPARE(test::messages().texts(),
                 QStringList{QStringLiteral("The report has %1 page(s); the pages chosen (%2-%3) are not among them.")
                                 .arg(pages)
                                 .arg(pages + 1)
                                 .arg(pages + 3)});
        QCOMPARE(viewer->current_page(), 1);
        QCOMPARE(viewer->page_count(), pages);
    }

    void export_as_pdf()
    {
        QString suggested;
        const QString chosen = tmp.filePath(QStringLiteral("invoice 7"));  // the suffix is added
        report::set_save_file_chooser([&](QWidget*, const QString& s) {
            suggested = s;
            return chosen;
        });
        test::trigger(act("actExportPdf"));
        // The report's title and the bill's number, in the documents folder at first.
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("Invoice 7.pdf"));
        const QString file = chosen + QStringLiteral(".pdf");
        // Where it wrote is said.
        QCOMPARE(test::messages().texts(),
                 QStringList{QStringLiteral("The report \"Invoice\" was saved as \"%1\".").arg(file)});
        // The next export proposes the folder written to last.
        test::messages().clear();
        report::set_save_file_chooser([&](QWidget*, const QString& s) {
            suggested = s;
            return QString();
        });
        test::trigger(act("actExportPdf"));
        QCOMPARE(suggested, tmp.filePath(QStringLiteral("Invoice 7.pdf")));
        QVERIFY(test::messages().seen.isEmpty());
        QList<int> all;
        for (int i = 1; i <= pages; ++i)
            all << i;
        QCOMPARE(printed_pages(file), all);
        const QString text = pdf_text(file);
        for (const int i : {1, 60, kLines})
            QVERIFY2(text.contains(QStringLiteral("ITEM NUMBER %1\n").arg(i)) || text.contains(QStringLiteral("ITEM NUMBER %1 ").arg(i)),
                     qPrintable(QString::number(i)));
        QCOMPARE(QDir(tmp.path()).entryList(QStringList{QStringLiteral(".*.writing")}, QDir::Hidden | QDir::Files), QStringList{});
    }

    // A write that fails (a full disk, a folder that cannot be written) says so and leaves no
    // file behind, on export, on print to a file in the print dialog and on the print to a file
    // the workstation prints to.
    void a_write_that_fails_is_told_and_leaves_nothing_data()
    {
        QTest::addColumn<QString>("target");  // "full": /dev/full; "folder": a folder that cannot be written
        QTest::addColumn<QString>("way");     // "export", "dialog", "print"
        for (const char* target : {"full", "folder"})
            for (const char* way : {"export", "dialog", "print"})
                QTest::addRow("%s, %s", target, way) << target << way;
    }
    void a_write_that_fails_is_told_and_leaves_nothing()
    {
        QFETCH(QString, target);
        QFETCH(QString, way);
        QString folder;
        QTemporaryDir locked;
        if (target == QLatin1String("folder")) {
            // The superuser may write into any folder that the file system lets it: /proc lets
            // nobody make a file. Any other user is kept out of a folder of mode 0500.
            if (geteuid() == 0) {
                folder = QStringLiteral("/proc");
            } else {
                folder = locked.path();
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            }
        }
        const QString path = target == QLatin1String("full") ? QStringLiteral("/dev/full")
                                                             : folder + QStringLiteral("/Invoice 7.pdf");
        const QStringList before = folder.isEmpty() ? QStringList() : QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const report::PrintTarget printing = report::print_target();
        if (way == QLatin1String("export")) {
            report::set_save_file_chooser([&](QWidget*, const QString&) { return path; });
            test::trigger(act("actExportPdf"));
        } else if (way == QLatin1String("dialog")) {
            answer_print_dialog(path, int(QPrinter::AllPages));
            test::trigger(act("actPrint"));
        } else {
            report::set_print_target(report::PrintTarget::pdf_file(path));
            test::click(child<QPushButton>(window, QStringLiteral("cmdPrint")));
            report::set_print_target(printing);
        }
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().startsWith(QStringLiteral("The file \"%1\" could not be written").arg(path)),
                 qPrintable(test::messages().last()));
        if (folder.isEmpty()) {
            QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());  // the device is still the device
        } else {
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
            QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QCOMPARE(viewer->page_count(), pages);
    }

    void export_cancelled_or_refused()
    {
        QString answer;
        report::set_save_file_chooser([&](QWidget*, const QString&) { return answer; });
        const QStringList before = QDir(tmp.path()).entryList(QDir::Files);
        test::trigger(act("actExportPdf"));  // cancelled
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), before);

        answer = tmp.filePath(QStringLiteral("no such folder/invoice.pdf"));
        QVERIFY(!viewer->export_pdf());
        QCOMPARE(test::messages().texts(),
                 QStringList{QStringLiteral("The folder \"%1\" does not exist.").arg(tmp.filePath(QStringLiteral("no such folder")))});
        QCOMPARE(viewer->page_count(), pages);
    }
};

QTEST_MAIN(TestViewer)
#include "test_viewer.moc"
