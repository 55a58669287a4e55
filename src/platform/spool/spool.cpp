#include "platform/spool/spool.h"

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <cups/cups.h>
#include <string>
#include <vector>

#include "platform/ui/messages.h"
#include "platform/ui/responsive.h"

namespace orbisk::spool {

struct Printer {
    http_t* http = nullptr;
    std::string queue;  // the CUPS queue, UTF-8
    QString name;       // the name it was opened by, for messages
    int job = 0;        // the job under way, 0 for none
    bool in_doc = false;
};

namespace {

struct LastError {
    Failure failure = Failure::None;
    QString text;
};
LastError& last()
{
    static LastError e;
    return e;
}

void succeed()
{
    last() = LastError{};
}

void fail(Failure f, const QString& text)
{
    last() = LastError{f, text};
}

// CUPS' own account of its last failure, for the end of a message.
QString cups_reason()
{
    const char* s = cupsLastErrorString();
    QString t = s && *s ? QString::fromUtf8(s) : QString::fromLocal8Bit(std::strerror(errno));
    while (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

// Why a connection to the print service failed while a job was on its way.
QString lost_reason(http_t* http)
{
    const int err = http ? httpError(http) : 0;
    return err ? QString::fromLocal8Bit(std::strerror(err)) : QStringLiteral("the connection was closed");
}

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The program never asks for a print-service password: a queue that wants one refuses.
const char* no_password(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

const char* const kNoAnswer = "the print service did not answer within 5 seconds";

// Whether a call that failed did so because the print service kept silent: the connection
// timed out, or the call waited out the whole bound.
bool went_unanswered(http_t* http, const QElapsedTimer& since)
{
    return (http && httpError(http) == ETIMEDOUT) || since.elapsed() >= kServiceWaitMs - 250;
}

// A server name that no thread can reach: a local socket below a file that is no folder.
constexpr const char* kNoService = "/dev/null/no-print-service";

// A connection to the print service on which no wait lasts longer than kServiceWaitMs: the
// connect itself, and every wait for an answer (without a callback, a wait that runs out fails
// the request).
http_t* connect_service()
{
    // The settings of the print-service library are the calling thread's own. A thread kept
    // off the print service for Qt's sake still reaches it here.
    cupsSetPasswordCB2(no_password, nullptr);
    const bool kept_off = std::strcmp(cupsServer(), kNoService) == 0;
    if (kept_off)
        cupsSetServer(nullptr);
    const std::string server = cupsServer();
    const int port = ippPort();
    if (kept_off)
        cupsSetServer(kNoService);
    http_t* http = httpConnect2(server.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1, kServiceWaitMs, nullptr);
    if (http)
        httpSetTimeout(http, kServiceWaitMs / 1000.0, nullptr, nullptr);
    return http;
}

// connect_service, with a failure kept as the print service keeping silent or being out of
// reach; `since` is when the caller began to wait.
http_t* reach_service(const QElapsedTimer& since)
{
    http_t* http = connect_service();
    if (!http) {
        if (went_unanswered(nullptr, since))
            fail(Failure::NoAnswer, QString::fromLatin1(kNoAnswer));
        else
            fail(Failure::NoPrinter, QStringLiteral("the print service could not be reached (%1)").arg(cups_reason()));
    }
    return http;
}

struct QueueEntry {
    QString name;
    QString info;
};

// Every queue of the print service with its description. False when the service cannot answer.
bool list_queues(http_t* http, std::vector<QueueEntry>* out)
{
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char* const wanted[] = {"printer-name", "printer-info"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    if (!response)
        return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;  // no queues at all
    const ipp_status_t status = ippGetStatusCode(response);
    if (status >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
        ippDelete(response);
        return status == IPP_STATUS_ERROR_NOT_FOUND;
    }
    QueueEntry entry;
    auto flush = [&] {
        if (!entry.name.isEmpty())
            out->push_back(entry);
        entry = QueueEntry{};
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        const char* name = ippGetName(a);
        if (!name) {  // the end of one printer's group
            flush();
            continue;
        }
        if (ippGetGroupTag(a) != IPP_TAG_PRINTER)
            continue;
        if (!std::strcmp(name, "printer-name"))
            entry.name = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (!std::strcmp(name, "printer-info"))
            entry.info = QString::fromUtf8(ippGetString(a, 0, nullptr));
    }
    flush();
    ippDelete(response);
    return true;
}

// The queue a printer name stands for (see open_printer).
QString queue_for(const std::vector<QueueEntry>& queues, const QString& name)
{
    for (const auto& q : queues)
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return q.name;
    for (const auto& q : queues)
        if (q.info.compare(name, Qt::CaseInsensitive) == 0)
            return q.name;
    QString underscored = name;
    underscored.replace(QLatin1Char(' '), QLatin1Char('_'));
    for (const auto& q : queues)
        if (q.name.compare(underscored, Qt::CaseInsensitive) == 0)
            return q.name;
    return underscored;  // perhaps a queue that only a look-up by name finds
}

// Lets the held job print.
bool release_job(PrinterHandle p)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     p->queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_RELEASE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", p->job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(p->http, request, "/jobs/");
    const bool ok = response && ippGetStatusCode(response) < IPP_STATUS_REDIRECTION_OTHER_SITE;
    ippDelete(response);
    return ok;
}

bool usable(PrinterHandle p)
{
    return p && p->http;
}

const char* format_of(const QString& data_type)
{
    if (data_type.compare(QLatin1String("RAW"), Qt::CaseInsensitive) == 0)
        return CUPS_FORMAT_RAW;
    if (data_type.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0)
        return CUPS_FORMAT_TEXT;
    if (data_type.isEmpty())
        return CUPS_FORMAT_AUTO;
    return nullptr;  // taken as a MIME type
}

}  // namespace

PrinterHandle open_printer(const QString& name)
{
    succeed();
    if (name.isEmpty()) {
        fail(Failure::NoPrinter, QStringLiteral("no printer name is set"));
        return nullptr;
    }
    QElapsedTimer since;
    since.start();
    http_t* http = reach_service(since);
    if (!http)
        return nullptr;
    std::vector<QueueEntry> queues;
    since.start();
    if (!list_queues(http, &queues)) {
        if (went_unanswered(http, since))
            fail(Failure::NoAnswer, QString::fromLatin1(kNoAnswer));
        else
            fail(Failure::NoPrinter, QStringLiteral("the print service did not list its printers (%1)").arg(cups_reason()));
        httpClose(http);
        return nullptr;
    }
    const QByteArray queue = queue_for(queues, name).toUtf8();
    since.start();
    cups_dest_t* dest = queue.isEmpty() ? nullptr : cupsGetNamedDest(http, queue.constData(), nullptr);
    if (!dest) {
        if (!queue.isEmpty() && went_unanswered(http, since))
            fail(Failure::NoAnswer, QString::fromLatin1(kNoAnswer));
        else
            fail(Failure::NoPrinter, QStringLiteral("the printer %1 was not found").arg(quoted(name)));
        httpClose(http);
        return nullptr;
    }
    auto* p = new Printer;
    p->http = http;
    p->queue = dest->name;
    p->name = name;
    cupsFreeDests(1, dest);
    return p;
}

QString queue_of(PrinterHandle printer)
{
    return printer ? QString::fromStdString(printer->queue) : QString();
}

int close_printer(PrinterHandle printer)
{
    if (!printer)
        return 0;
    if (printer->job)
        cancel_doc(printer);
    if (printer->http)
        httpClose(printer->http);
    delete printer;
    return 1;
}

int start_doc(PrinterHandle printer, const QString& data_type, const QString& doc_name)
{
    succeed();
    if (!usable(printer)) {
        fail(Failure::NoPrinter, QStringLiteral("no printer is open"));
        return 0;
    }
    if (printer->job) {
        fail(Failure::Refused, QStringLiteral("a job is already under way on the printer %1").arg(quoted(printer->name)));
        return 0;
    }
    const QString title = doc_name.isEmpty() ? QStringLiteral("Untitled by ") + ui::program_title() : doc_name;
    const QByteArray title8 = title.toUtf8();
    const QByteArray type8 = data_type.toUtf8();
    const char* format = format_of(data_type);
    if (!format)
        format = type8.constData();
    const char* queue = printer->queue.c_str();

    // The job is held until its document is complete, so that a document cut short on the way
    // is never printed: end_doc releases it, a failure cancels it.
    cups_option_t hold{const_cast<char*>("job-hold-until"), const_cast<char*>("indefinite")};
    QElapsedTimer since;
    since.start();
    const int job = cupsCreateJob(printer->http, queue, title8.constData(), 1, &hold);
    if (job <= 0) {
        if (went_unanswered(printer->http, since))
            fail(Failure::NoAnswer, QString::fromLatin1(kNoAnswer));
        else
            fail(Failure::Refused,
                 QStringLiteral("the printer %1 refused the job (%2)").arg(quoted(printer->name), cups_reason()));
        return 0;
    }
    printer->job = job;
    if (cupsStartDocument(printer->http, queue, job, title8.constData(), format, 1) != HTTP_STATUS_CONTINUE) {
        const QString why = cups_reason();
        cancel_doc(printer);
        fail(Failure::Refused, QStringLiteral("the printer %1 refused the job (%2)").arg(quoted(printer->name), why));
        return 0;
    }
    printer->in_doc = true;
    return job;
}

int end_doc(PrinterHandle printer)
{
    succeed();
    if (!usable(printer) || !printer->in_doc) {
        fail(Failure::Refused, QStringLiteral("no job is under way"));
        return 0;
    }
    // The document's answer is read here rather than through cupsFinishDocument, which reports
    // the status of the request before when the connection breaks while it waits.
    printer->in_doc = false;
    const std::string resource = "/printers/" + printer->queue;
    QElapsedTimer since;
    since.start();
    ipp_t* response = cupsGetResponse(printer->http, resource.c_str());
    const bool answered = response != nullptr;
    const ipp_status_t status = answered ? ippGetStatusCode(response) : IPP_STATUS_ERROR_INTERNAL;
    ippDelete(response);
    if (!answered && went_unanswered(printer->http, since)) {
        fail(Failure::NoAnswer, QString::fromLatin1(kNoAnswer));
        return 0;
    }
    if (!answered && httpGetStatus(printer->http) < HTTP_STATUS_BAD_REQUEST) {
        // No answer at all: the connection was lost on the way.
        fail(Failure::WriteFailed, QStringLiteral("sending to the printer %1 failed part-way (%2)")
                                       .arg(quoted(printer->name), lost_reason(printer->http)));
        return 0;
    }
    if (status >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
        const QString why = cups_reason();
        fail(Failure::Refused,
             QStringLiteral("the printer %1 did not take the job (%2)").arg(quoted(printer->name), why));
        return 0;
    }
    if (!release_job(printer)) {
        fail(Failure::Refused,
             QStringLiteral("the printer %1 did not take the job (%2)").arg(quoted(printer->name), cups_reason()));
        return 0;
    }
    printer->job = 0;
    return 1;
}

int cancel_doc(PrinterHandle printer)
{
    if (!printer || !printer->job)
        return 0;
    // The connection may stand in the middle of a request that failed; the cancel goes on a
    // fresh one.
    if (printer->http)
        httpClose(printer->http);
    printer->http = connect_service();
    if (printer->http)
        cupsCancelJob2(printer->http, printer->queue.c_str(), printer->job, 0);
    printer->job = 0;
    printer->in_doc = false;
    return 1;
}

int start_page(PrinterHandle printer)
{
    return usable(printer) && printer->in_doc ? 1 : 0;
}

int end_page(PrinterHandle printer)
{
    return usable(printer) && printer->in_doc ? 1 : 0;
}

bool write_printer(PrinterHandle printer, const char* data, qint64 size, qint64* written)
{
    succeed();
    if (written)
        *written = 0;
    if (!usable(printer) || !printer->in_doc) {
        fail(Failure::WriteFailed, QStringLiteral("no job is under way"));
        return false;
    }
    if (size <= 0)
        return true;  // an empty block would end the document's data early
    const http_status_t status = cupsWriteRequestData(printer->http, data, size_t(size));
    if (status >= HTTP_STATUS_BAD_REQUEST) {  // the print service answered with a refusal
        fail(Failure::Refused,
             QStringLiteral("the printer %1 did not take the job (%2)").arg(quoted(printer->name), cups_reason()));
        return false;
    }
    if (status != HTTP_STATUS_CONTINUE) {
        fail(Failure::WriteFailed, QStringLiteral("sending to the printer %1 failed part-way (%2)")
                                       .arg(quoted(printer->name), lost_reason(printer->http)));
        return false;
    }
    if (written)
        *written = size;
    return true;
}

namespace {

// The closing steps after a failure: the job under way is cancelled, the handle closed, the
// failure kept (and told to have cancelled the job).
int give_up(PrinterHandle printer)
{
    LastError kept = last();
    if (cancel_doc(printer))
        kept.text += QStringLiteral("; the job was cancelled");
    close_printer(printer);
    last() = kept;
    return 0;
}

// The end of a job written whole: its page and document end and the handle is closed; 1, or
// 0 when the service refused the end (the job is cancelled then).
int finish_job(PrinterHandle printer)
{
    end_page(printer);
    if (!end_doc(printer))
        return give_up(printer);
    close_printer(printer);
    succeed();
    return 1;
}

// Whether the handle can take a job; if not, it is closed and the failure kept.
bool ready_for_job(PrinterHandle printer)
{
    if (usable(printer))
        return true;
    close_printer(printer);
    fail(Failure::NoPrinter, QStringLiteral("no printer is open"));
    return false;
}

}  // namespace

int send_data_raw(PrinterHandle printer, const QByteArray& data, const QString& doc_name)
{
    if (!ready_for_job(printer))
        return 0;
    if (!start_doc(printer, QStringLiteral("RAW"), doc_name))
        return give_up(printer);
    start_page(printer);
    for (qint64 at = 0; at < data.size(); at += kBlockSize) {
        if (!write_printer(printer, data.constData() + at, qMin(kBlockSize, data.size() - at)))
            return give_up(printer);
    }
    return finish_job(printer);
}

int send_file_raw(PrinterHandle printer, const QString& path, const QString& doc_name)
{
    return send_file_as(printer, path, doc_name, QStringLiteral("RAW"));
}

int send_file_as(PrinterHandle printer, const QString& path, const QString& doc_name, const QString& data_type)
{
    const QString name =
        doc_name.isEmpty() ? QStringLiteral("File: ") + path + QStringLiteral(" by ") + ui::program_title() : doc_name;
    if (!ready_for_job(printer))
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        close_printer(printer);
        fail(Failure::FileUnreadable, QStringLiteral("the file %1 could not be read (%2)").arg(quoted(path), file.errorString()));
        return 0;
    }
    if (!start_doc(printer, data_type, name))
        return give_up(printer);
    start_page(printer);
    QByteArray buffer(int(kBlockSize), Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(buffer.data(), kBlockSize);
        if (got < 0) {
            fail(Failure::FileUnreadable,
                 QStringLiteral("the file %1 could not be read (%2)").arg(quoted(path), file.errorString()));
            return give_up(printer);
        }
        if (got == 0)
            break;
        if (!write_printer(printer, buffer.constData(), got))
            return give_up(printer);
    }
    return finish_job(printer);
}

bool default_queue(QString* queue)
{
    succeed();
    queue->clear();
    QElapsedTimer since;
    since.start();
    http_t* http = reach_service(since);
    if (!http)
        return false;
    since.start();
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    bool ok = true;
    if (dest) {
        *queue = QString::fromUtf8(dest->name);
        cupsFreeDests(1, dest);
    } else if (went_unanswered(http, since)) {
        fail(Failure::NoAnswer, QString::fromLatin1(kNoAnswer));
        ok = false;
    } else if (cupsLastError() > IPP_STATUS_OK_CONFLICTING && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        fail(Failure::NoPrinter, QStringLiteral("the print service could not be asked for its default printer (%1)")
                                     .arg(cups_reason()));
        ok = false;
    }
    httpClose(http);
    return ok;
}

bool service_answers()
{
    succeed();
    QElapsedTimer since;
    since.start();
    http_t* http = reach_service(since);
    if (!http)
        return false;
    since.start();
    ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    const bool answered = response != nullptr || !went_unanswered(http, since);
    ippDelete(response);
    httpClose(http);
    if (!answered)
        fail(Failure::NoAnswer, QString::fromLatin1(kNoAnswer));
    return answered;
}

void run_responsive(const std::function<void()>& work)
{
    // The worker starts with the library's defaults: it takes this thread's print service.
    const bool kept_off = std::strcmp(cupsServer(), kNoService) == 0;
    const std::string server = kept_off ? std::string() : std::string(cupsServer());
    const int port = ippPort();
    ui::run_responsive([&] {
        if (!server.empty()) {
            cupsSetServer(server.c_str());
            ippSetPort(port);
        }
        work();
    });
}

void keep_this_thread_off_print_service()
{
    const char* now = cupsServer();
    if (!now || std::strcmp(now, kNoService) != 0)
        cupsSetServer(kNoService);
}

PrintServiceScope::PrintServiceScope() { cupsSetServer(nullptr); }
PrintServiceScope::~PrintServiceScope() { cupsSetServer(kNoService); }

Failure last_failure()
{
    return last().failure;
}

QString last_error()
{
    return last().text;
}

}  // namespace orbisk::spool
