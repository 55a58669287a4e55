#pragma once
// The report engine: opens a report definition from the reports folder, takes values for
// its parameters (by name or by 1-based position), reads its data through the program's
// connection with bound parameters only, lays its bands out on pages and prints them on
// the default printer or into a PDF file. The definition format is described in
// CRRports/README.md.
//
//     orbisk::report::Application app;
//     auto rpt = app.open_report(orbisk::report::report_path("rptInvoice.rpt"));
//     rpt->discard_saved_data();
//     rpt->parameter_fields().get_item_by_name("SalesENum").add_current_value(12.0);
//     rpt->print_out();               // default printer, no dialog
//
// Every failure (a missing or unreadable file, an unknown parameter, a value that does
// not suit its parameter, a query the database refuses, no printer) raises ReportError
// with a text meant for the user.
#include <QDate>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/data/data.h"

class QPainter;
class QPrinter;

namespace orbisk::report {
// Writes a PDF file whole or not at all: paint(pending) writes the pages into the file it is
// given (a temporary one); only a complete file then takes the place of path. Raises
// ReportError naming path when it cannot be written.
void write_pdf_file(const QString& path, const std::function<void(const QString& pending)>& paint);
}  // namespace orbisk::report

namespace orbisk::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text);
    const QString& text() const { return text_; }
    // The user cancelled a long step (show_report_error shows nothing for it).
    bool cancelled() const { return cancelled_; }
    static ReportError cancellation();

private:
    QString text_;
    bool cancelled_ = false;
};

// Progress of the long steps (laying out the rows, painting the pages of a print, an export
// or the viewer's preview): the handler hears the step, how far it is and where it ends,
// now and then while the step runs. Returning false cancels the step, which then raises a
// ReportError whose cancelled() is true. The viewer installs one that shows a progress
// window with a Cancel button once a step takes longer than a moment.
using ProgressHandler = std::function<bool(const QString& step, int done, int total)>;
void set_progress_handler(ProgressHandler handler);
bool has_progress_handler();

// ------------------------------------------------------------------ where things are

// The folder the report files are read from: "CRRports" beside the program, or, where
// there is none, the installed share/orbisk/CRRports beside the program's bin folder;
// set_report_folder chooses another (tests use the source tree's copy).
QString report_folder();
void set_report_folder(const QString& folder);  // empty: back to the default
// The full path of a report file in the reports folder.
QString report_path(const QString& file_name);

// The connection reports read through. The session installs a provider that opens a new
// connection that may only read (data::Connection::open_reading); a report asks for one the
// first time it reads its data and keeps it, open, for the rest of its life (its later
// reads, a discard_saved_data included, go through the same connection).
void set_connection_provider(std::function<data::ConnectionPtr()> provider);

// Where print_out sends its pages: the workstation's default printer (the default), a
// PDF file (tests, or a workstation that keeps its invoices as files), or nowhere, as on
// a workstation without a printer.
struct PrintTarget {
    enum class Kind { DefaultPrinter, PdfFile, NoPrinter };
    Kind kind = Kind::DefaultPrinter;
    QString pdf_path;  // PdfFile: the file written (replaced by every print)

    static PrintTarget default_printer() { return {}; }
    static PrintTarget pdf_file(const QString& path) { return {Kind::PdfFile, path}; }
    static PrintTarget no_printer() { return {Kind::NoPrinter, {}}; }
};
void set_print_target(const PrintTarget& target);
PrintTarget print_target();
// Counts every job print_out has handed to a printer or file (tests check that a path
// printed, or did not).
int print_jobs();

// ------------------------------------------------------------------ parameters

class Report;

class ParameterField {
public:
    enum class Type { Text, Number, Date, DateTime };

    const QString& name() const { return name_; }
    Type type() const { return type_; }
    // 1-based position in the definition.
    int position() const { return position_; }

    // Gives the parameter its value for this run, converted to the parameter's type:
    // a number from a number or a text that is one; a date from a date, a date and time
    // (its date) or a text in the form yyyy-MM-dd or dd/MM/yyyy; a text from anything.
    // A later value replaces an earlier one. Raises ReportError when the value does not
    // suit the type.
    void add_current_value(const QVariant& value);
    bool has_current_value() const { return has_value_; }
    // The value the queries bind: the current value, or the definition's default.
    QVariant current_value() const;
    // Whether the report can run without a value (the definition gives a default).
    bool optional() const { return has_default_; }

private:
    friend class Report;
    friend class ParameterFields;
    friend struct ParameterFactory;
    friend class Application;
    QString name_;
    Type type_ = Type::Text;
    int position_ = 0;
    bool has_default_ = false;
    QVariant default_;
    bool has_value_ = false;
    QVariant value_;
    Report* owner_ = nullptr;
};

class ParameterFields {
public:
    int count() const { return int(fields_.size()); }
    // By 1-based position.
    ParameterField& item(int position);
    // By name, letter case ignored.
    ParameterField& get_item_by_name(const QString& name);

private:
    friend class Report;
    friend class Application;
    std::vector<ParameterField> fields_;
    QString report_name_;
};

// ------------------------------------------------------------------ the report

// Rows handed to the layout in place of what the data step reads: a data member's or a
// lookup's name, its column names and its rows (each row its values in column order).
struct TableRows {
    QString name;
    QStringList columns;
    std::vector<QVariantList> rows;
};

struct Definition;
struct Layout;
namespace detail {
struct Feed;
}

class Report : public std::enable_shared_from_this<Report> {
public:
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The file name it was opened from ("rptInvoice.rpt") and its title.
    const QString& file_name() const { return file_name_; }
    QString title() const;

    ParameterFields& parameter_fields() { return params_; }

    // Drops the data read by an earlier print or view, so the next one reads afresh.
    // (A definition holds no data of its own.)
    void discard_saved_data();

    // Prints on the print target without any dialog: all pages, one copy.
    void print_out();
    // Writes the report into a PDF file, whole or not at all: a write that fails (a full disk,
    // a folder that cannot be written) raises ReportError and leaves an earlier file of that
    // name as it was, and no part of the new one.
    void export_pdf(const QString& path);
    // The document the report shows, as the definition's "document" names it (the invoice's
    // number); empty when the definition names none or there is no row.
    QString document_name();

    // Reads the data (when not read yet) and lays every page out (print and export call
    // it). Returns the number of pages.
    int prepare();
    int page_count();
    // Lays the pages out up to the given one (from 1), or to the end when the report has
    // fewer: the viewer lays out only what it shows and what the user pages to. Each call
    // goes on from where the last one stopped; a cancelled one too. Returns the pages laid
    // out so far.
    int lay_out_to(int page);
    // Whether every page is laid out (the number of pages is known).
    bool laid_out_whole() const;
    int pages_laid_out() const;
    // The total pages as a page prints them: "12", or "12+" while later pages are not laid
    // out yet.
    QString total_pages_text() const;
    // The paper's width and height in twips, as the report lays its pages out.
    QSizeF paper_twips() const;
    // Paints one laid-out page (from 1) on a painter whose unit is a twip.
    void paint_page(QPainter& painter, int page) const;
    // Lays the report out over the given rows instead of reading them: the rows of its one
    // data member (named as in the definition) and of its lookups. Used to check layouts and
    // totals without a database; a later discard_saved_data reads from the database again.
    void use_tables(const TableRows& rows, const std::vector<TableRows>& lookups = {});
    // The rows of the report's root data member (reads the data when not read yet).
    int record_count();
    // Whether the root data member has a row (reads only the data's first rows).
    bool has_rows();
    // The rows of the root data member read so far (they are read a batch at a time, as the
    // layout needs them).
    int rows_read() const;
    // Reads through this connection (one that may only read) instead of one of the report's
    // own from the provider (the data environment keeps one of its own); an empty pointer
    // goes back to the report's own.
    void set_connection(data::ConnectionPtr connection);
    // The connection the report reads through (its own, opened now when it has none yet).
    data::ConnectionPtr reading_connection();
    // Lays the report out over the data tree another report read (a data environment
    // command's rows): its data members carry the same names as the source's, level for
    // level, and need no sql of their own. The rows are copied now, so the source may be
    // closed or run again; the report's own lookups still read. A later
    // discard_saved_data lays out the same rows again.
    void use_rows_of(Report& source);
    // The rows read for a data member, every row of its level (reads the data when not read
    // yet); nothing for a name that is no member of the report.
    TableRows member_rows(const QString& member);
    // Paints the prepared pages on a printer (or the viewer's preview printer), one
    // page after another; sets the printer's page size, orientation and margins first
    // when set_up is true.
    void set_up_printer(QPrinter& printer) const;
    void render(QPrinter& printer);
    // The text of every control on every page, in page order (used to check layouts).
    QStringList page_texts();

private:
    friend class Application;
    friend class ParameterField;
    Report() = default;
    void load_data();
    void begin_layout();
    // The next rows of the root level and what they bring; false when there are no more.
    bool read_more();
    bool read_more_of(Layout& lay);
    void read_related(Layout& lay, detail::Feed& feed, int level, const QVariantList& keys, bool columns_only = false);
    void read_all();
    QVariant param_value(const QString& name, int days);
    int lay_out(int pages_wanted);  // -1: every page
    void data_stale();

    QString file_name_;
    QString path_;
    std::unique_ptr<Definition> def_;
    ParameterFields params_;
    std::shared_ptr<Layout> layout_;
    data::ConnectionPtr connection_;
    data::ConnectionPtr own_connection_;  // from the provider, kept while the report lives
    // use_rows_of: the rows of the report that read them, read on as this one needs more.
    std::shared_ptr<Layout> given_rows_;
    std::shared_ptr<Report> rows_source_;
};

using ReportPtr = std::shared_ptr<Report>;

// The report runtime's application object: opens report files.
class Application {
public:
    // Opens a report file by its full path (see report_path).
    ReportPtr open_report(const QString& path);
    // Opens a definition held in memory (the JSON text of a report file) under a name.
    ReportPtr open_definition(const QString& name, const QByteArray& json);
};

// Shows a report failure to the user (an information box with the error's text).
void show_report_error(const ReportError& e);

}  // namespace orbisk::report
