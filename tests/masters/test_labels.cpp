// Barcode labels: the job file's bytes, the strip count, the file's safety, and printing through
// a CUPS daemon to a raw queue whose device is a TCP sink in this process.
//
// The printing cases need a CUPS daemon that this test may add queues to: scripts/test starts a
// private one and sets CUPS_SERVER. Without CUPS_SERVER they are skipped.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <cups/cups.h>
#include <sys/stat.h>
#include <atomic>
#include <limits>
#include <memory>
#include <unistd.h>

#include "fixture.h"
#include "ui_driver.h"
#include "masters/label_job.h"
#include "platform/spool/spool.h"

using namespace orbisk;

namespace {

// Compared with label_printer_name() when Labels/Printer is unset, so it has to stay equal to the
// program's built-in default name.
const QString kPrinter = QStringLiteral("Bar Code Printer T-9650 Pro");

// The label printer's name in these tests: the program's default with this process's number, so
// that no other test program that prints labels on the same daemon reaches this one's queues.
QString test_printer()
{
    return kPrinter + QStringLiteral(" %1").arg(QCoreApplication::applicationPid());
}
// Takes its argument by value, so replace() changes a copy. CUPS queue names cannot hold blanks,
// so a queue for "A B" has to be called "A_B".
QString underscored(QString s)
{
    return s.replace(QLatin1Char(' '), QLatin1Char('_'));
}

// A printer on the network, as far as CUPS' socket backend can tell: it takes one connection per
// job and keeps what each one sent.
class Sink : public QObject {
public:
    // What one connection delivered. `closed` turns true only once the peer has disconnected and
    // the remaining bytes have been read, so data of a closed connection is complete.
    struct Connection {
        QByteArray data;
        bool closed = false;
    };

    // Listens on port 0, which lets the system pick a free port; add_queue() reads it back through
    // port() for the device address. Sockets are served by the event loop of the thread that made
    // the sink, so nothing is recorded while a test blocks in a print call, and the tests wait
    // with QTRY macros or qWait() before they look.
    Sink()
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            qFatal("the sink cannot listen");
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                // The handlers keep the index and not a reference: a later push_back may move the
                // vector's elements, while index i stays that of this connection because entries
                // are never removed.
                const int i = int(connections.size());
                connections.push_back({});
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, i] { connections[i].data += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, this, [this, s, i] {
                    // Bytes may still be buffered when the disconnect is reported, so they are
                    // taken in before `closed` tells a waiting test that the data can be compared.
                    connections[i].data += s->readAll();
                    connections[i].closed = true;
                    s->deleteLater();
                });
            }
        });
    }
    quint16 port() const { return server.serverPort(); }
    // Tests wait for this number and not for connections.size(), since a connection is listed as
    // soon as it is accepted, before its bytes have come in.
    int closed() const
    {
        int n = 0;
        for (const auto& c : connections)
            n += c.closed ? 1 : 0;
        return n;
    }

    QTcpServer server;
    std::vector<Connection> connections;
};

// A relay to the print service in a thread of its own (the spooler calls block this one). It
// passes bytes both ways and breaks a connection once its client has sent more than the limit:
// every such connection, or (nth > 0) only the nth of them. With `late`, the relay first takes
// in (and drops) whatever more the client sends and breaks the connection only when the client
// has gone quiet, waiting for an answer.
class CuttingRelay : public QThread {
public:
    // Starts the thread and blocks until run() has stored its port, so port() is valid as soon as
    // the object exists. The semaphore also makes the write of listen_port_ in the other thread
    // visible here.
    CuttingRelay(const QString& host, quint16 port, qint64 limit, int nth, bool late)
        : host_(host), port_(port), limit_(limit), nth_(nth), late_(late)
    {
        start();
        ready_.acquire();
    }
    // Ends the event loop and waits for run() to return, since destroying a QThread that still
    // runs is fatal. The server and its sockets go as run() unwinds, while the members they use
    // still exist.
    ~CuttingRelay() override
    {
        quit();
        wait();
    }
    quint16 port() const { return listen_port_; }

protected:
    // Runs the relay in its own thread. The server is a local here because Qt sockets belong to
    // the thread that creates them; made in the constructor it would belong to the thread that the
    // spooler calls block.
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        listen_port_ = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket* client = server.nextPendingConnection()) {
                // The upstream socket and the timer are children of the client socket, so one
                // client->deleteLater() disposes of all three.
                auto* up = new QTcpSocket(client);
                // Shared pointers, because the handlers outlive this slot and need one common
                // count per connection. The lambdas capture by copy, so a plain number would be a
                // separate, constant copy in each of them.
                auto sent = std::make_shared<qint64>(0);
                auto counted = std::make_shared<bool>(false);
                auto* quiet = new QTimer(client);
                quiet->setSingleShot(true);
                quiet->setInterval(400);
                // Runs 400 ms after the last bytes past the limit in the late mode. By then the
                // client has stopped sending and waits for a reply, which it never gets.
                QObject::connect(quiet, &QTimer::timeout, client, [=] {
                    up->abort();
                    client->abort();
                    client->deleteLater();
                });
                up->connectToHost(host_, port_);
                // Counts the client's bytes and decides whether to pass them on. With limit 30000,
                // a connection that has sent 30000 bytes is still relayed; the read that brings
                // the total to 30001 or more is the first that can lead to a cut, and that read is
                // then dropped whole.
                QObject::connect(client, &QTcpSocket::readyRead, client, [=, this] {
                    const QByteArray data = client->readAll();
                    *sent += data.size();
                    // A connection is counted once, at the read where it crosses the limit,
                    // however many reads follow. Small requests stay under the limit and do not
                    // count, so nth = 2 means the second large transfer and not the second
                    // connection.
                    if (*sent > limit_ && !*counted) {
                        *counted = true;
                        ++passed_;
                    }
                    if (*sent > limit_ && (nth_ == 0 || passed_ == nth_)) {
                        if (late_) {
                            // start() on a running timer begins its 400 ms again, so the cut is
                            // put off for as long as data keeps arriving. The data read here is
                            // not passed on, so the print service never sees the whole request.
                            quiet->start();
                            return;
                        }
                        // abort() closes at once and discards what is still buffered, unlike
                        // disconnectFromHost(), which would first deliver it. The client thus
                        // meets a broken connection and the service an incomplete request.
                        up->abort();
                        client->abort();
                        client->deleteLater();
                        return;
                    }
                    // The upstream connection may not be established yet; QTcpSocket keeps written
                    // data in its buffer and sends it once connected.
                    up->write(data);
                });
                // Replies pass uncounted: the limit concerns only what the client sends.
                QObject::connect(up, &QTcpSocket::readyRead, client, [=] { client->write(up->readAll()); });
                // An ordinary close by either side is passed to the other with
                // disconnectFromHost(), which sends pending data first, so a reply just before the
                // close still arrives.
                QObject::connect(up, &QTcpSocket::disconnected, client, [=] { client->disconnectFromHost(); });
                QObject::connect(client, &QTcpSocket::disconnected, client, [=] {
                    up->disconnectFromHost();
                    client->deleteLater();
                });
            }
        });
        // Released only after the port is stored and the handler is connected. The constructor
        // returns from here on, and a client may connect straight away.
        ready_.release();
        exec();
    }

private:
    QString host_;
    quint16 port_;
    qint64 limit_;
    int nth_;
    bool late_;
    // Connections that have crossed the limit so far. Touched only in the relay's thread, so it
    // needs no lock.
    int passed_ = 0;
    quint16 listen_port_ = 0;
    QSemaphore ready_;
};

// The print service through a relay, for the life of this object.
struct Relayed {
    CuttingRelay relay;
    // The relay is a member and so is fully started before this body asks for its port. From then
    // on CUPS calls of this thread that use the default server go through the relay, until the
    // object is destroyed.
    Relayed(qint64 limit, int nth, bool late = false) : relay(server_host(), server_port(), limit, nth, late)
    {
        cupsSetServer(QStringLiteral("127.0.0.1:%1").arg(relay.port()).toUtf8().constData());
    }
    // A null server makes CUPS go back to its default, here the one from CUPS_SERVER. This body
    // runs before the relay member is destroyed, so the setting never points to a relay that is
    // gone.
    ~Relayed() { cupsSetServer(nullptr); }
    // The part of CUPS_SERVER before its last colon: "localhost:631" gives "localhost" here and
    // 631 in server_port(). The variable has to be in the host:port form for the relay to reach
    // the service.
    static QString server_host()
    {
        const QString s = qEnvironmentVariable("CUPS_SERVER");
        return s.left(s.lastIndexOf(QLatin1Char(':')));
    }
    static quint16 server_port()
    {
        const QString s = qEnvironmentVariable("CUPS_SERVER");
        return quint16(s.mid(s.lastIndexOf(QLatin1Char(':')) + 1).toUInt());
    }
};

bool have_cups()
{
    return !qEnvironmentVariableIsEmpty("CUPS_SERVER");
}

// Runs a command to its end and returns its exit code, or -1 if it did not start, took over 30
// seconds or crashed. Error output is merged into `output`, so a caller can show why a command
// failed; after a -1 from the wait, `output` is left untouched.
int run(const QString& program, const QStringList& args, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A copy of the job fields the tests need, independent of the memory that CUPS hands out and
// jobs_of() frees.
struct Job {
    int id;
    QString title;
    ipp_jstate_t state;
};

// Lists the jobs of a queue from all users, finished ones included, in ascending order of id. Ids
// grow with each job created, so index 0 is the job submitted first, which tests rely on when they
// look at jobs[1] as the second strip. A query that brings no jobs gives an empty list.
QList<Job> jobs_of(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<Job> out;
    for (int i = 0; i < n; ++i)
        out << Job{jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].state};
    // Frees the array together with its strings; the titles were turned into QStrings before this.
    cupsFreeJobs(n, jobs);
    std::sort(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return out;
}

// True when no job is pending, held or processing, as those states sort below IPP_JSTATE_STOPPED.
// Stopped, cancelled and aborted jobs also count as done, as does a queue without jobs, so success
// has to be checked separately.
bool all_done(const QString& queue)
{
    for (const Job& j : jobs_of(queue))
        if (j.state < IPP_JSTATE_STOPPED)
            return false;
    return true;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An invalid QVariant removes the key, which makes the program fall back to its default. The local
// QSettings object writes its changes out when it is destroyed at the end of this call, so a
// reader that comes later finds the new value.
void set_setting(const QString& key, const QVariant& value)
{
    QSettings s(QStringLiteral("Orbisk"), QStringLiteral("Orbisk"));
    if (value.isValid())
        s.setValue(key, value);
    else
        s.remove(key);
}

}  // namespace

// Qt Test runs the private slots as test cases and calls init() and cleanup() around each data
// row, so path, queues and sink are fresh for every row. Slots ending in _data fill the table for
// the slot of the same name.
class TestLabels : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;      // the job file of the current test
    QStringList queues; // queues this test added, removed again in cleanup()
    std::unique_ptr<Sink> sink;

    // A raw queue whose device is the sink.
    QString add_queue(const QString& name, const QString& description = QString())
    {
        QStringList args{QStringLiteral("-p"), name, QStringLiteral("-v"),
                         QStringLiteral("socket://127.0.0.1:%1").arg(sink->port()), QStringLiteral("-E")};
        if (!description.isEmpty())
            args << QStringLiteral("-D") << description;
        QString out;
        const int rc = run(QStringLiteral("lpadmin"), args, &out);
        if (rc != 0)
            qFatal("lpadmin -p %s failed: %s", qPrintable(name), qPrintable(out));
        queues << name;
        return name;
    }
    // A queue name used once (the jobs of a removed queue stay in the print service's history).
    QString unique(const QString& stem)
    {
        return QStringLiteral("%1_%2_%3").arg(stem).arg(QCoreApplication::applicationPid()).arg(++queue_count);
    }
    int queue_count = 0;

private slots:
    void initTestCase()
    {
        test::init_test_process();
        // Month names on the labels follow the default locale, so it is fixed here to get
        // "January2027" on any machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QVERIFY(dir.isValid());
    }

    void init()
    {
        test::messages().clear();
        // The name is that of the test function, which its data rows share, so the file a former
        // row left is removed next. QFile::remove() does not delete a folder; the test that makes
        // one at this path clears it itself.
        path = dir.filePath(QStringLiteral("job-%1.prn").arg(QTest::currentTestFunction()));
        QFile::remove(path);
        set_setting(QStringLiteral("Labels/JobFile"), path);
        set_setting(QStringLiteral("Labels/Printer"), test_printer());
        sink = std::make_unique<Sink>();
    }

    void cleanup()
    {
        // The queues go before the sink, since their device is the sink's port.
        for (const QString& q : queues)
            run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), q});
        queues.clear();
        sink.reset();
        test::close_windows();
        // Undoes the German locale of month_in_the_systems_language() even when that test fails
        // early, as cleanup() runs all the same.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    // ---- the job file ------------------------------------------------------------------------

    void job_file_holds_the_39_lines()
    {
        const QByteArray bytes =
            masters::label_job_bytes(QStringLiteral("8901234567890"), QStringLiteral("TOOTH PASTE 100G"),
                                     QStringLiteral("45.50"), QDate(2027, 1, 15));
        // Ten lines of set-up, three labels of nine lines and two closing lines make 39. The three
        // labels repeat the same content with smaller x positions, for example 810, 530 and 251
        // for the heading. The blanks at the start or end of some lines, as in " CLS ", are part
        // of the expected bytes.
        const QStringList expected{
            "<xpml><page quantity='0' pitch='22.0 mm'></xpml>SIZE 104.10 mm, 22 mm",
            "DIRECTION 0,0",
            "REFERENCE 0,0 ",
            "OFFSET 0 mm",
            "SET PEEL OFF",
            "SET CUTTER OFF",
            "SET PARTIAL_CUTTER OFF",
            "<xpml></page></xpml><xpml><page quantity='1' pitch='22.0 mm'></xpml>SET TEAR ON ",
            " CLS ",
            " CODEPAGE 1252",
            R"(TEXT 810, 157,"0",180,9,9,"Vask SUPER MARKET")",
            R"(BARCODE 760, 131, "128M", 47, 0, 180, 1, 2,"8901234567890")",
            R"(TEXT 726, 78, "0", 180, 8, 8, "8901234567890")",
            R"(TEXT 817, 57, "0", 180, 6, 6, "MRP :")",
            R"(TEXT 767, 57, "0", 180, 6, 6, "45.50")",
            R"(TEXT 695, 57, "0", 180, 6, 6, "MFD :")",
            R"(TEXT 648, 57, "0", 180, 6, 6, "January2027")",
            R"(TEXT 772, 33, "0", 180, 6, 6, "TOOTH PASTE 100G")",
            R"(TEXT 574, 132, "0", 270, 5, 5, "exp. 2month :")",
            R"(TEXT 530, 157,"0",180,9,9,"Vask SUPER MARKET")",
            R"(BARCODE 480, 131, "128M", 47, 0, 180, 1, 2,"8901234567890")",
            R"(TEXT 479, 78, "0", 180, 8, 8, "8901234567890")",
            R"(TEXT 537, 57, "0", 180, 6, 6, "MRP :")",
            R"(TEXT 487, 57, "0", 180, 6, 6, "45.50")",
            R"(TEXT 415, 57, "0", 180, 6, 6, "MFD :")",
            R"(TEXT 368, 57, "0", 180, 6, 6, "January2027")",
            R"(TEXT 492, 33, "0", 180, 6, 6, "TOOTH PASTE 100G")",
            R"(TEXT 294, 132, "0", 270, 5, 5, "exp. 2month :")",
            R"(TEXT 251, 157,"0",180,9,9,"Vask SUPER MARKET")",
            R"(BARCODE 201, 131, "128M", 47, 0, 180, 1, 2,"8901234567890")",
            R"(TEXT 200, 78, "0", 180, 8, 8, "8901234567890")",
            R"(TEXT 258, 57, "0", 180, 6, 6, "MRP :")",
            R"(TEXT 208, 57, "0", 180, 6, 6, "45.50")",
            R"(TEXT 136, 57, "0", 180, 6, 6, "MFD :")",
            R"(TEXT 89, 57, "0", 180, 6, 6, "January2027")",
            R"(TEXT 213, 33, "0", 180, 6, 6, "TOOTH PASTE 100G")",
            R"(TEXT 15, 132, "0", 270, 5, 5, "exp. 2month :")",
            "PRINT 1, 1",
            "<xpml></page></xpml><xpml><end/></xpml>",
        };
        QVERIFY(bytes.endsWith("\r\n"));
        // Dropping the last line feed keeps split() from adding an empty 40th element. The
        // carriage returns stay at the ends of the lines and are checked one by one below.
        const QList<QByteArray> lines = bytes.chopped(1).split('\n');
        QCOMPARE(lines.size(), 39);
        for (int i = 0; i < 39; ++i) {
            QVERIFY2(lines[i].endsWith('\r'), qPrintable(QStringLiteral("line %1 lacks its CR").arg(i + 1)));
            QCOMPARE(QString::fromLatin1(lines[i].chopped(1)), expected[i]);
        }
    }

    // What the boxes hold reaches the label lines as TSPL strings: the barcode loses the blanks
    // around the code, quotes are escaped, control characters dropped; the file is code page 1252.
    void box_texts_in_the_lines_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mrp");
        QTest::addColumn<QByteArray>("barcode");   // content of line 12
        QTest::addColumn<QByteArray>("code_line"); // content of line 13
        QTest::addColumn<QByteArray>("mrp_line");  // content of line 15
        QTest::addColumn<QByteArray>("name_line"); // content of line 18
        // Only the barcode is trimmed; the readable line below it keeps the blanks as typed.
        QTest::newRow("blanks around the code") << "  A12 " << "SOAP" << "10" << QByteArray("A12")
                                                << QByteArray("  A12 ") << QByteArray("10") << QByteArray("SOAP");
        QTest::newRow("empty boxes") << "" << "" << "" << QByteArray() << QByteArray() << QByteArray() << QByteArray();
        // A double quote would end the TSPL string early, so it is written as \["]: the name 12"
        // PIPE becomes 12\["] PIPE.
        QTest::newRow("double quotes") << "A\"1" << "12\" PIPE" << "5\"" << QByteArray("A\\[\"]1")
                                       << QByteArray("A\\[\"]1") << QByteArray("5\\[\"]")
                                       << QByteArray("12\\[\"] PIPE");
        // The line feed in the name would otherwise put "PRINT 9" on a line of its own, where the
        // printer would take it as a command. With the control characters dropped it stays inside
        // the quoted text.
        QTest::newRow("line breaks and controls") << "X\t1\r\n" << "RED\nPRINT 9\x01\x7f" << "9\r" << QByteArray("X1")
                                                  << QByteArray("X1") << QByteArray("9")
                                                  << QByteArray("REDPRINT 9");
        // Characters outside code page 1252 become question marks, one for each here. The expected
        // literals are split, as in "\xC9" "1", because a hex escape takes in all hex digits that
        // follow and would otherwise swallow the 1.
        QTest::newRow("code page 1252") << QString::fromUtf8("É1") << QString::fromUtf8("CAFÉ €2 “X” 日本")
                                        << QString::fromUtf8("½") << QByteArray("\xC9" "1") << QByteArray("\xC9" "1")
                                        << QByteArray("\xBD") << QByteArray("CAF\xC9 \x80" "2 \x93X\x94 ??");
    }
    void box_texts_in_the_lines()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, mrp);
        const QByteArray bytes = masters::label_job_bytes(code, name, mrp, QDate(2027, 3, 1));
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 40);  // 39 lines and the empty rest after the last line end
        // Checks one whole line, counted from 1: the fixed part, then the value in quotes, then
        // the carriage return that split() leaves. Comparing the whole line also shows that
        // nothing follows the closing quote.
        auto expect = [&](int line, const QByteArray& prefix, const QByteArray& value) {
            QCOMPARE(lines[line - 1], prefix + '"' + value + "\"\r");
        };
        QFETCH(QByteArray, barcode);
        QFETCH(QByteArray, code_line);
        QFETCH(QByteArray, mrp_line);
        QFETCH(QByteArray, name_line);
        expect(12, R"(BARCODE 760, 131, "128M", 47, 0, 180, 1, 2,)", barcode);
        expect(13, R"(TEXT 726, 78, "0", 180, 8, 8, )", code_line);
        expect(15, R"(TEXT 767, 57, "0", 180, 6, 6, )", mrp_line);
        expect(18, R"(TEXT 772, 33, "0", 180, 6, 6, )", name_line);
        expect(30, R"(BARCODE 201, 131, "128M", 47, 0, 180, 1, 2,)", barcode);
        expect(36, R"(TEXT 213, 33, "0", 180, 6, 6, )", name_line);
    }

    void month_in_the_systems_language()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QList<QByteArray> lines =
            masters::label_job_bytes(QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("1"), QDate(2026, 3, 9))
                .split('\n');
        QCOMPARE(lines[16], QByteArray("TEXT 648, 57, \"0\", 180, 6, 6, \"M\xE4rz2026\"\r"));
    }

    // A strip carries three labels. The fractional rows fit a rule where the quantity rounded half
    // to even decides whether a strip is added for a remainder, while the whole strips come from
    // the unrounded quantity: 5.5 rounds to 6, which leaves no remainder, so 5.5 / 3 gives 1; 4.5
    // rounds to 4, which leaves one, so 1 + 1 = 2.
    void strip_count_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("strips");  // -1: too many to count
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 1;
        QTest::newRow("3") << "3" << 1;
        QTest::newRow("4") << "4" << 2;
        QTest::newRow("6") << "6" << 2;
        QTest::newRow("7") << "7" << 3;
        QTest::newRow("leading number") << " 10 labels" << 4;
        // 2.9 rounds to 3, which leaves no remainder, and 2.9 / 3 holds no whole strip, so nothing
        // is printed although 2 gives one strip.
        QTest::newRow("2.9") << "2.9" << 0;
        QTest::newRow("3.5") << "3.5" << 2;
        QTest::newRow("5.5, half to even") << "5.5" << 1;
        QTest::newRow("4.5, half to even") << "4.5" << 2;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("negative whole") << "-4" << 0;
        // 98301 is 3 times 32767, the largest signed 16-bit number; one label more would need
        // strip 32768.
        QTest::newRow("largest") << "98301" << 32767;
        QTest::newRow("one more") << "98302" << -1;
        QTest::newRow("huge") << "1E+300" << -1;
    }
    void strip_count()
    {
        QFETCH(QString, quantity);
        QFETCH(int, strips);
        const std::optional<int> got = masters::label_strip_count(quantity);
        if (strips < 0)
            QVERIFY(!got.has_value());
        else
            QCOMPARE(got.value_or(-99), strips);
    }

    void job_file_is_written_privately_and_anew()
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));  // longer than a job: nothing of it may remain
        old.close();
        // The old file is readable by others, so the check for 0600 below shows that a file
        // already there is tightened as well, not just a newly created one.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);

        QVERIFY(masters::createKelmPrn(QStringLiteral("C1"), QStringLiteral("ONE"), QStringLiteral("1")));
        QCOMPARE(read_all(path),
                 masters::label_job_bytes(QStringLiteral("C1"), QStringLiteral("ONE"), QStringLiteral("1"),
                                          QDate::currentDate()));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        // The mask 07777 takes in the set-id and sticky bits along with the permissions, so none
        // of those may be set either.
        QCOMPARE(int(st.st_mode & 07777), 0600);

        QVERIFY(masters::createKelmPrn(QStringLiteral("C2"), QStringLiteral("TWO"), QStringLiteral("2")));
        QCOMPARE(read_all(path),
                 masters::label_job_bytes(QStringLiteral("C2"), QStringLiteral("TWO"), QStringLiteral("2"),
                                          QDate::currentDate()));
        QCOMPARE(test::messages().count(), 0);
    }

    void job_file_default_lies_in_the_data_folder()
    {
        // Removes what init() set, so both built-in defaults are in effect. The next init() sets
        // the keys again.
        set_setting(QStringLiteral("Labels/JobFile"), QVariant());
        set_setting(QStringLiteral("Labels/Printer"), QVariant());
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/Orbisk/VaskPRN.prn");
        QCOMPARE(masters::label_job_path(), expected);
        QVERIFY(masters::createKelmPrn(QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("1")));
        QVERIFY(QFileInfo(expected).isFile());
        QCOMPARE(masters::label_printer_name(), kPrinter);
    }

    // Something planted at the job file's path is neither followed nor overwritten; the user is told.
    void planted_path_is_refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("link to a file") << "symlink" << "a link stands at that path";
        QTest::newRow("dangling link") << "dangling" << "a link stands at that path";
        QTest::newRow("second name of a file") << "hardlink" << "it has further names (hard links)";
        // The reason for a folder is the system's own error text, whereas the others are the
        // program's wording.
        QTest::newRow("folder") << "folder" << "Is a directory";
        QTest::newRow("pipe") << "fifo" << "it is not a plain file";
    }
    // Puts something at the job file's path, presses print and checks that there is exactly one
    // message and that the target is as it was. No print service is needed: the failed write ends
    // the action, and a second message about the printer would break the comparison of the whole
    // list.
    void planted_path_is_refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString victim = dir.filePath(QStringLiteral("victim-%1").arg(kind));
        QFile::remove(victim);
        const QByteArray v = QFile::encodeName(victim), p = QFile::encodeName(path);
        // The dangling link needs a target that does not exist, so that a file appearing there
        // later proves the link was followed.
        if (kind != QLatin1String("dangling")) {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("precious");
        }
        if (kind == QLatin1String("symlink") || kind == QLatin1String("dangling"))
            QVERIFY(::symlink(v.constData(), p.constData()) == 0);
        else if (kind == QLatin1String("hardlink"))
            QVERIFY(::link(v.constData(), p.constData()) == 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(::mkfifo(p.constData(), 0600) == 0);

        masters::print_labels(QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("3"));
        QCOMPARE(test::messages().texts(),
                 QStringList{QStringLiteral("The label file \"%1\" could not be written: %2.").arg(path, reason)});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Exclamation);
        // A followed link would have created the target, so for the dangling link its absence is
        // the proof. For the two rows with a link to a real file, the proof is the unchanged
        // content.
        if (kind == QLatin1String("dangling"))
            QVERIFY(!QFileInfo::exists(victim));
        else if (kind != QLatin1String("folder") && kind != QLatin1String("fifo"))
            QCOMPARE(read_all(victim), QByteArray("precious"));
        // QFile::remove() deletes a link itself and not its target, but it cannot delete a folder,
        // which would stay in the way of a later job file at this path.
        if (kind == QLatin1String("folder"))
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }

    void too_many_labels_are_refused()
    {
        // 98302 is one label more than 32767 strips hold. The job file exists afterwards, so the
        // quantity is refused only after the file has been written, and no printer is needed for
        // this case.
        masters::print_labels(QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("98302"));
        QCOMPARE(test::messages().texts(),
                 QStringList{QStringLiteral("Too many labels: at most 98301 can be printed at a time.")});
        QVERIFY(QFileInfo(path).isFile());
    }

    // ---- printing through CUPS ---------------------------------------------------------------

    // The label printer is found by its queue's description, by the queue's name set in the
    // settings, or by its name with blanks as underscores; each strip is one job with the file's
    // bytes, unchanged.
    void labels_reach_the_printer_once_per_strip_data()
    {
        QTest::addColumn<QString>("queue");        // the queue to add ("" for a name of its own)
        QTest::addColumn<QString>("description");  // its description
        QTest::addColumn<QString>("setting");      // Labels/Printer: "queue" for the queue's name, else the printer's
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("strips");
        QTest::newRow("by description, 1 label") << "" << test_printer() << "" << "1" << 1;
        QTest::newRow("by description, 4 labels") << "" << test_printer() << "" << "4" << 2;
        QTest::newRow("by description, 7 labels") << "" << test_printer() << "" << "7" << 3;
        QTest::newRow("by queue set, 3.5 labels") << "" << "" << "queue" << "3.5" << 2;
        // The setting keeps the name with blanks, and the queue has no description, so only the
        // change from blanks to underscores can lead to this queue.
        QTest::newRow("by underscores") << underscored(test_printer()) << "" << "" << "3" << 1;
        // 2.9 counts as no strip: the file is still written, but no job and no message follow.
        QTest::newRow("no labels") << "" << test_printer() << "" << "2.9" << 0;
    }
    // Follows the same bytes from the job file through the queue to the sink. The jobs can be
    // listed right after print_labels(), which creates them before it returns; their delivery
    // takes longer and is waited for.
    void labels_reach_the_printer_once_per_strip()
    {
        if (!have_cups())
            QSKIP("CUPS_SERVER is not set: scripts/test starts a private CUPS daemon for these cases");
        QFETCH(QString, queue);
        QFETCH(QString, description);
        QFETCH(QString, setting);
        QFETCH(QString, quantity);
        QFETCH(int, strips);
        const QString name = add_queue(queue.isEmpty() ? unique(QStringLiteral("orbisk_labels")) : queue, description);
        if (setting == QLatin1String("queue"))
            set_setting(QStringLiteral("Labels/Printer"), name);

        masters::print_labels(QStringLiteral("8901234567890"), QStringLiteral("TOOTH PASTE"), QStringLiteral("45.5"),
                              quantity);
        QCOMPARE(test::messages().texts(), QStringList());
        const QByteArray file = read_all(path);
        QCOMPARE(file, masters::label_job_bytes(QStringLiteral("8901234567890"), QStringLiteral("TOOTH PASTE"),
                                                QStringLiteral("45.5"), QDate::currentDate()));

        const QList<Job> jobs = jobs_of(name);
        QCOMPARE(jobs.size(), strips);
        for (const Job& j : jobs)
            QCOMPARE(j.title, QStringLiteral("File: %1 by Ledgora").arg(path));
        QTRY_COMPARE_WITH_TIMEOUT(sink->closed(), strips, 20000);
        // The sink sees its connection close before the service has settled the job's state, so
        // the state is waited for separately before it is compared with "completed" below.
        QTRY_VERIFY_WITH_TIMEOUT(all_done(name), 10000);
        // closed() counts only finished connections; the full size also rules out an extra one
        // that is still open.
        QCOMPARE(int(sink->connections.size()), strips);
        for (const auto& c : sink->connections)
            QCOMPARE(c.data, file);
        for (const Job& j : jobs_of(name))
            QCOMPARE(int(j.state), int(IPP_JSTATE_COMPLETED));
    }

    // A second press sends the boxes' second state.
    void second_press_sends_the_new_texts()
    {
        if (!have_cups())
            QSKIP("CUPS_SERVER is not set: scripts/test starts a private CUPS daemon for these cases");
        add_queue(unique(QStringLiteral("orbisk_labels")), test_printer());
        masters::print_labels(QStringLiteral("A1"), QStringLiteral("FIRST"), QStringLiteral("1"), QStringLiteral("1"));
        // Waiting for the first delivery fixes the order in the sink: connection 0 is then the
        // first press and connection 1 the second. It also shows that the second press does not
        // change a job already sent.
        QTRY_COMPARE_WITH_TIMEOUT(sink->closed(), 1, 20000);
        masters::print_labels(QStringLiteral("B2"), QStringLiteral("SECOND"), QStringLiteral("2"), QStringLiteral("2"));
        QTRY_COMPARE_WITH_TIMEOUT(sink->closed(), 2, 20000);
        QVERIFY(sink->connections[0].data.contains("\"FIRST\""));
        QCOMPARE(sink->connections[1].data, read_all(path));
        QVERIFY(sink->connections[1].data.contains("\"SECOND\""));
        QCOMPARE(test::messages().count(), 0);
    }

    void missing_printer_is_told()
    {
        if (!have_cups())
            QSKIP("CUPS_SERVER is not set: scripts/test starts a private CUPS daemon for these cases");
        // Six labels are two strips, yet the list must hold one message: the missing printer is
        // reported once, not per strip.
        masters::print_labels(QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("6"));
        QCOMPARE(test::messages().texts(),
                 QStringList{QStringLiteral("The labels were not printed: the printer \"%1\" was not found.")
                                 .arg(test_printer())});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Exclamation);
        QVERIFY(QFileInfo(path).isFile());  // the file is written all the same
    }

    void refused_job_is_told()
    {
        if (!have_cups())
            QSKIP("CUPS_SERVER is not set: scripts/test starts a private CUPS daemon for these cases");
        const QString name = add_queue(unique(QStringLiteral("orbisk_labels")), test_printer());
        // cupsreject leaves the queue in place but makes it turn down new jobs, so the printer is
        // found and the job is refused as it is created. No job may be left behind, which the
        // empty list below confirms.
        QCOMPARE(run(QStringLiteral("cupsreject"), {name}), 0);
        masters::print_labels(QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("6"));
        QCOMPARE(test::messages().count(), 1);
        const QString prefix =
            QStringLiteral("The labels were not printed: the printer \"%1\" refused the job (").arg(test_printer());
        QVERIFY2(test::messages().last().startsWith(prefix), qPrintable(test::messages().last()));
        QVERIFY(jobs_of(name).isEmpty());
    }

    // A job that fails part-way is cancelled, so that no truncated label prints. The connection
    // to the print service breaks while the job's bytes are on their way, or after they all
    // left while the program waits for the service's answer.
    void part_way_failure_cancels_the_job_data()
    {
        QTest::addColumn<bool>("late");
        QTest::newRow("while sending") << false;
        QTest::newRow("while waiting for the answer") << true;
    }
    void part_way_failure_cancels_the_job()
    {
        if (!have_cups())
            QSKIP("CUPS_SERVER is not set: scripts/test starts a private CUPS daemon for these cases");
        QFETCH(bool, late);
        const QString name = add_queue(unique(QStringLiteral("orbisk_labels")), test_printer());
        {
            // With nth = 0, all connections that send more than 200000 bytes break. Creating or
            // cancelling a job takes far fewer, so on connections of their own these requests
            // still reach the service.
            Relayed service(200000, 0, late);
            // Through the label job: a name that makes the job far larger than the relay lets through.
            masters::print_labels(QStringLiteral("C"), QString(400000, QLatin1Char('N')), QStringLiteral("1"),
                                  QStringLiteral("3"));
            QCOMPARE(test::messages().count(), 1);
            const QString prefix =
                QStringLiteral("The labels were not printed: sending to the printer \"%1\" failed part-way (")
                    .arg(test_printer());
            QVERIFY2(test::messages().last().startsWith(prefix), qPrintable(test::messages().last()));
            QVERIFY(test::messages().last().endsWith(QStringLiteral("); the job was cancelled.")));

            // Straight through the spooler calls, from a file.
            const QString big = dir.filePath(QStringLiteral("big.bin"));
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1000000, 'z'));
            f.close();
            spool::PrinterHandle h = spool::open_printer(name);
            QVERIFY(h);
            // The same break seen without the label code: 0 stands for failure, and last_failure()
            // tells that the writing failed, not the opening of the file or printer.
            QCOMPARE(spool::send_file_raw(h, big, QString()), 0);
            QCOMPARE(spool::last_failure(), spool::Failure::WriteFailed);
        }
        // Asked after the block, when the relay is gone and CUPS calls go straight to the service
        // again. The two jobs are the one strip and the direct file, both created and then
        // cancelled.
        const QList<Job> jobs = jobs_of(name);
        QCOMPARE(jobs.size(), 2);
        for (const Job& j : jobs)
            QCOMPARE(int(j.state), int(IPP_JSTATE_CANCELED));
        // The sink notices connections only while the event loop runs. Without this wait, a
        // connection made by a job that printed after all could go unseen.
        QTest::qWait(300);
        QCOMPARE(int(sink->connections.size()), 0);
    }

    // A strip that fails stops the rest; the user learns how many strips were printed.
    void failing_strip_stops_the_rest()
    {
        if (!have_cups())
            QSKIP("CUPS_SERVER is not set: scripts/test starts a private CUPS daemon for these cases");
        const QString name = add_queue(unique(QStringLiteral("orbisk_labels")), test_printer());
        // A job far larger than any request around it; the second strip's job is cut.
        Relayed service(30000, 2);
        // Nine labels are three strips, and each job is over 300000 bytes because the name appears
        // three times in it.
        masters::print_labels(QStringLiteral("C"), QString(100000, QLatin1Char('N')), QStringLiteral("1"),
                              QStringLiteral("9"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().startsWith(QStringLiteral("Only 1 of 3 strips were printed: ")),
                 qPrintable(test::messages().last().left(200)));
        QTRY_COMPARE_WITH_TIMEOUT(sink->closed(), 1, 20000);
        QTest::qWait(300);
        QCOMPARE(int(sink->connections.size()), 1);
        const QList<Job> jobs = jobs_of(name);
        // Two jobs and not three: after the failure of strip 2 none is created for strip 3. The
        // list is sorted by id, so jobs[1] is the second strip.
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(int(jobs[1].state), int(IPP_JSTATE_CANCELED));
    }

    // The print service refuses the job while or after its bytes come in (here: more than the
    // private daemon takes in one request): the job is cancelled and the user told. Depending on
    // when the daemon's refusal meets the program's writes, it reads as the refusal itself or as
    // a connection closed part-way.
    void job_refused_by_the_service_is_cancelled()
    {
        if (!have_cups())
            QSKIP("CUPS_SERVER is not set: scripts/test starts a private CUPS daemon for these cases");
        const qint64 limit = qEnvironmentVariableIntValue("ORBISK_TEST_CUPS_MAX_REQUEST");
        // An unset variable and one that is not a number both read as 0, so either skips the case.
        if (limit <= 0)
            QSKIP("ORBISK_TEST_CUPS_MAX_REQUEST is not set: the daemon's request size limit is unknown");
        const QString name = add_queue(unique(QStringLiteral("orbisk_labels")), test_printer());
        // Half the limit, three times over, makes one and a half times what the service takes; the
        // name on its own would still fit.
        masters::print_labels(QStringLiteral("C"), QString(int(limit / 2), QLatin1Char('N')), QStringLiteral("1"),
                              QStringLiteral("3"));
        QCOMPARE(test::messages().count(), 1);
        const QString refused =
            QStringLiteral("The labels were not printed: the printer \"%1\" did not take the job (").arg(test_printer());
        const QString cut =
            QStringLiteral("The labels were not printed: sending to the printer \"%1\" failed part-way (")
                .arg(test_printer());
        QVERIFY2(test::messages().last().startsWith(refused) || test::messages().last().startsWith(cut),
                 qPrintable(test::messages().last()));
        QVERIFY(test::messages().last().endsWith(QStringLiteral("); the job was cancelled.")));
        const QList<Job> jobs = jobs_of(name);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(int(jobs[0].state), int(IPP_JSTATE_CANCELED));
        QTest::qWait(300);
        QCOMPARE(int(sink->connections.size()), 0);
    }

    // ---- the item master's "Print Label" button ----------------------------------------------

    // The button prints what the boxes hold as it is pressed, also while an item is being added
    // and is not saved yet.
    void print_label_button_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("queue");
        QTest::addColumn<int>("strips");
        QTest::addColumn<QString>("message");
        QTest::newRow("4 labels") << "4" << true << 2 << "";
        QTest::newRow("empty quantity") << "" << true << 0 << "";
        QTest::newRow("no label printer")
            << "1" << false << 0
            << QStringLiteral("The labels were not printed: the printer \"%1\" was not found.").arg(test_printer());
    }
    void print_label_button()
    {
        if (!have_cups())
            QSKIP("CUPS_SERVER is not set: scripts/test starts a private CUPS daemon for these cases");
        QFETCH(QString, quantity);
        QFETCH(bool, queue);
        QFETCH(int, strips);
        QFETCH(QString, message);
        // Starting with an empty database gives meaning to the count of 0 at the end: printing
        // must not have saved the item being added.
        test::reset_database();
        test::sign_in();
        // Clears what the sign-in may have shown, so that the later comparison covers only what
        // the button causes.
        test::messages().clear();
        const QString name = queue ? add_queue(unique(QStringLiteral("orbisk_labels")), test_printer()) : QString();

        QWidget* w = test::open(QStringLiteral("frmCustomerProductList"));
        test::click(test::child<QPushButton>(w, QStringLiteral("cmdAdd")));
        auto* code = test::child<QLineEdit>(w, QStringLiteral("txtProdCode"));
        auto* prod_name = test::child<QLineEdit>(w, QStringLiteral("txtProdName"));
        auto* mrp = test::child<QLineEdit>(w, QStringLiteral("txtMRP"));
        test::type(code, QStringLiteral(" 8901234 "));
        test::type(prod_name, QStringLiteral("TOOTH \"GEL\""));
        test::type(mrp, QStringLiteral("45.5"));
        test::type(test::child<QLineEdit>(w, QStringLiteral("txtLblQty")), quantity);
        test::click(test::child<QPushButton>(w, QStringLiteral("cmdPrintLable")));

        QCOMPARE(test::messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        const QByteArray file = read_all(path);
        // Compares with the texts the boxes hold now, and the lines below check the same file
        // against fixed bytes, so a box that altered the typed text would be noticed too.
        QCOMPARE(file, masters::label_job_bytes(code->text(), prod_name->text(), mrp->text(), QDate::currentDate()));
        const QList<QByteArray> lines = file.split('\n');
        QCOMPARE(lines[11], QByteArray("BARCODE 760, 131, \"128M\", 47, 0, 180, 1, 2,\"8901234\"\r"));
        QCOMPARE(lines[12], QByteArray("TEXT 726, 78, \"0\", 180, 8, 8, \" 8901234 \"\r"));
        QCOMPARE(lines[14], QByteArray("TEXT 767, 57, \"0\", 180, 6, 6, \"45.5\"\r"));
        QCOMPARE(lines[17], QByteArray("TEXT 772, 33, \"0\", 180, 6, 6, \"TOOTH \\[\"]GEL\\[\"]\"\r"));
        if (queue) {
            QCOMPARE(int(jobs_of(name).size()), strips);
            QTRY_COMPARE_WITH_TIMEOUT(sink->closed(), strips, 20000);
            for (const auto& c : sink->connections)
                QCOMPARE(c.data, file);
        }
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerProductList")).toInt(), 0);
        // isHidden() tells whether the button was hidden itself, independent of whether its window
        // is on screen. The form shows its Save button while an item is being added.
        QCOMPARE(test::child<QPushButton>(w, QStringLiteral("cmdSave"))->isHidden(), false);  // still adding
    }

    // The spooler calls by themselves: default document names, blocks, a missing handle.
    void spooler_calls()
    {
        if (!have_cups())
            QSKIP("CUPS_SERVER is not set: scripts/test starts a private CUPS daemon for these cases");
        // The queue gets no description, so open_printer() can find it only by its queue name.
        const QString name = add_queue(unique(QStringLiteral("orbisk_spool")));

        // Without a handle the call sends nothing, returns 0 and records NoPrinter as the reason.
        QCOMPARE(spool::send_data_raw(nullptr, "x", QString()), 0);
        QCOMPARE(spool::last_failure(), spool::Failure::NoPrinter);
        QVERIFY(!spool::open_printer(QString()));
        QCOMPARE(spool::start_doc(nullptr, QStringLiteral("RAW"), QString()), 0);

        spool::PrinterHandle h = spool::open_printer(name);
        QVERIFY(h);
        QCOMPARE(spool::queue_of(h), name);
        QCOMPARE(spool::send_data_raw(h, "abc\r\n", QString()), 1);
        QCOMPARE(spool::last_failure(), spool::Failure::None);

        // exactly one block, then a file of a block and a half
        const QString file = dir.filePath(QStringLiteral("blocks.bin"));
        // A changing pattern shows blocks that were swapped or repeated, where a constant fill
        // would show no more than a wrong length.
        QByteArray data;
        for (int i = 0; i < 15000; ++i)
            data += char('A' + i % 26);
        // A file of exactly one block tests the end of the reading loop, where nothing must be
        // lost or sent twice; the longer one ends in a partly filled block.
        for (const int size : {int(spool::kBlockSize), 15000}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(data.left(size));
            f.close();
            QCOMPARE(spool::send_file_raw(spool::open_printer(name), file, QString()), 1);
        }
        // A missing file is noticed before a job is created, so the list below holds three jobs:
        // one from data and two from files.
        QCOMPARE(spool::send_file_raw(spool::open_printer(name), dir.filePath(QStringLiteral("none")), QString()), 0);
        QCOMPARE(spool::last_failure(), spool::Failure::FileUnreadable);

        const QList<Job> jobs = jobs_of(name);
        QCOMPARE(jobs.size(), 3);  // the unreadable file started none
        // Without a title given, data is called "Untitled" and a file gets its path as its name;
        // both are followed by "by Ledgora".
        QCOMPARE(jobs[0].title, QStringLiteral("Untitled by Ledgora"));
        QCOMPARE(jobs[1].title, QStringLiteral("File: %1 by Ledgora").arg(file));
        QTRY_COMPARE_WITH_TIMEOUT(sink->closed(), 3, 20000);
        // A CUPS queue prints one job at a time in the order of submission, so with equal
        // priorities the sink's connections stand in the same order as the jobs.
        QCOMPARE(sink->connections[0].data, QByteArray("abc\r\n"));
        QCOMPARE(sink->connections[1].data, data.left(int(spool::kBlockSize)));
        QCOMPARE(sink->connections[2].data, data);
    }
};

// Supplies main() with the application object and event loop that the sockets and windows need.
// Q_OBJECT is used in a .cpp file here, so the generated moc code has to be included after the
// class it refers to.
QTEST_MAIN(TestLabels)
#include "test_labels.moc"
