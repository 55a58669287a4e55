#pragma once
// Raw print jobs: the bytes of a file or buffer go to a printer queue unchanged, as one job of
// one page, without any rendering on the way. Over CUPS: a queue is opened by name, a job is
// created (held) and its one document is started with the raw format, the bytes follow in
// blocks, and the document is finished and the job released to print; when something fails on
// the way the job is cancelled instead, so that no part of it prints.
//
// Every call stands by itself and shows no message. A call that fails returns 0 (or no printer)
// and leaves a description of what went wrong in last_error(), for the caller to show. No call
// waits longer than kServiceWaitMs for the print service at a time: one that does not answer
// is a failure (Failure::NoAnswer). The calls may run on a thread of their own (one at a time).
#include <QByteArray>
#include <QString>
#include <functional>

namespace orbisk::spool {

// An open printer queue. nullptr stands for no printer: every call given it fails without effect.
struct Printer;
using PrinterHandle = Printer*;

// What the last failing call ran into.
enum class Failure {
    None,
    NoPrinter,     // the queue does not exist, or the print service cannot be reached
    Refused,       // the queue refused the job, its document (also while its bytes were on
                   // the way) or its completion
    WriteFailed,   // the bytes could not all be handed over: the connection was lost
    FileUnreadable, // the file to send could not be opened or read; no job was started
    NoAnswer       // the print service took the connection but did not answer in time
};

// The longest any one call waits for the print service (to connect, or for an answer).
inline constexpr int kServiceWaitMs = 5000;

// The largest block handed to the print service in one write.
inline constexpr qint64 kBlockSize = 10000;

// Opens the queue that the name stands for: the queue of that name; else the queue whose
// description is that name; else the queue named like it with blanks as underscores (queue
// names hold no blanks). nullptr when there is none or the print service cannot be reached.
PrinterHandle open_printer(const QString& name);
// The name of the queue a handle has open ("" for none).
QString queue_of(PrinterHandle printer);
// Closes the handle (a job left open is cancelled). Non-zero on success.
int close_printer(PrinterHandle printer);

// Starts a job with one document of the given data type ("RAW" for bytes the printer takes as
// they are, "TEXT" for plain text, otherwise a MIME type). An empty document name becomes
// "Untitled by " and the program's title. The job's identifier, 0 on failure.
int start_doc(PrinterHandle printer, const QString& data_type, const QString& doc_name);
// Finishes the document: the queue takes the job. Non-zero on success; on failure the job stays
// open, to be cancelled (close_printer does).
int end_doc(PrinterHandle printer);
// Cancels the job under way, so that none of it prints. Non-zero when there was one to cancel.
int cancel_doc(PrinterHandle printer);
// A job holds one page of raw bytes; these only check that a document is under way.
int start_page(PrinterHandle printer);
int end_page(PrinterHandle printer);
// Hands bytes of the current document to the print service. True when all were taken; an
// empty write succeeds without effect.
bool write_printer(PrinterHandle printer, const char* data, qint64 size, qint64* written = nullptr);

// Sends the whole file as one raw job of one page, in blocks of kBlockSize bytes, and closes the
// handle whatever happens. An empty document name becomes "File: " + path + " by " + the
// program's title. 1 when the queue took the whole job; 0 otherwise, and then no part of it
// prints (a job that failed part-way is cancelled; an unreadable file starts no job).
int send_file_raw(PrinterHandle printer, const QString& path, const QString& doc_name);
// The same for bytes already in memory (an empty document name as for start_doc).
int send_data_raw(PrinterHandle printer, const QByteArray& data, const QString& doc_name);
// The file as one job of the given data type (see start_doc), e.g. "application/pdf" for a
// report the print service renders for the printer; otherwise as send_file_raw.
int send_file_as(PrinterHandle printer, const QString& path, const QString& doc_name, const QString& data_type);

// The workstation's default printer queue: true and its name (empty when none is set), or
// false when the print service cannot be asked (last_error says why).
bool default_queue(QString* queue);
// Whether the print service answers at all (within kServiceWaitMs); last_error says why not.
bool service_answers();

// Runs calls of this module on a thread of their own (ui::run_responsive), with the print
// service this thread uses, so that the windows stay painted while the service answers, or
// keeps silent. Returns when the work has ended.
void run_responsive(const std::function<void()>& work);

// Qt's printing asks the print service on the thread that prints, without a bound. A thread
// kept off the print service finds no printer at once (its printers print to files only);
// PrintServiceScope gives it the print service back for one print (after service_answers).
void keep_this_thread_off_print_service();
class PrintServiceScope {
public:
    PrintServiceScope();
    ~PrintServiceScope();
    PrintServiceScope(const PrintServiceScope&) = delete;
    PrintServiceScope& operator=(const PrintServiceScope&) = delete;
};

// The last failure of a call of this module, and a short clause that tells it to a user
// ("the printer \"X\" was not found"); Failure::None and "" after a call that succeeded.
Failure last_failure();
QString last_error();

}  // namespace orbisk::spool
