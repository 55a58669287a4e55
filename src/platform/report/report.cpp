/*
 * Opens report definitions and keeps the settings that the report engine shares.
 * Application::open_report checks and reads a file, then passes its bytes to open_definition,
 * which parses them into a new Report and its parameters. The free functions read and write one
 * Settings object, so a folder, print target or progress handler set once applies to later calls
 * throughout the program.
 */
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/report/report_internal.h"
#include "platform/ui/messages.h"

namespace orbisk::report {

using namespace detail;

// The base class gets a UTF-8 copy for what(), while text_ keeps the QString that message boxes
// show.
ReportError::ReportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}

ReportError ReportError::cancellation()
{
    ReportError e(QStringLiteral("The report was cancelled."));
    e.cancelled_ = true;
    return e;
}

void set_progress_handler(ProgressHandler handler) { detail::settings().progress = std::move(handler); }
bool has_progress_handler() { return bool(detail::settings().progress); }

void detail::progress(const QString& step, int done, int total)
{
    // Without a handler a step cannot be cancelled here; a false answer unwinds the running step
    // by exception.
    if (settings().progress && !settings().progress(step, done, total))
        throw ReportError::cancellation();
}

// ================================================================== settings

Settings& detail::settings()
{
    static Settings s;
    return s;
}

QString report_folder()
{
    // A chosen folder wins without a check that it exists.
    if (!settings().folder.isEmpty())
        return settings().folder;
    // Beside the program (the build folder), else where an installation puts it:
    // <prefix>/share/orbisk/CRRports for the program in <prefix>/bin.
#ifndef ORBISK_REPORTS_FROM_BIN
#define ORBISK_REPORTS_FROM_BIN "../share/orbisk/CRRports"
#endif
    const QDir exe(QCoreApplication::applicationDirPath());
    const QString beside = exe.filePath(QStringLiteral("CRRports"));
    const QString installed = QDir::cleanPath(exe.filePath(QStringLiteral(ORBISK_REPORTS_FROM_BIN)));
    // The installed folder is taken only if it exists and the one beside the program does not.
    // With neither, the path beside the program is returned, and open_report's error then names
    // it.
    if (!QFileInfo(beside).isDir() && QFileInfo(installed).isDir())
        return installed;
    return beside;
}

void set_report_folder(const QString& folder) { settings().folder = folder; }

// An absolute file_name comes back unchanged, as QDir::filePath does not prepend the folder to it.
QString report_path(const QString& file_name) { return QDir(report_folder()).filePath(file_name); }

void set_connection_provider(std::function<data::ConnectionPtr()> provider) { settings().provider = std::move(provider); }

void set_print_target(const PrintTarget& target) { settings().target = target; }
PrintTarget print_target() { return settings().target; }
int print_jobs() { return settings().jobs; }

void show_report_error(const ReportError& e)
{
    if (!e.cancelled())
        ui::msg_box(e.text(), ui::Icon::Information);
}

// ================================================================== the report

Report::~Report() = default;

QString Report::title() const { return def_ && !def_->title.isEmpty() ? def_->title : QFileInfo(file_name_).completeBaseName(); }

// With layout_ empty, the next read goes through load_data, which binds the current parameter
// values again.
void Report::data_stale() { layout_.reset(); }

void Report::discard_saved_data() { layout_.reset(); }

// ================================================================== the application

ReportPtr Application::open_report(const QString& path)
{
    const QFileInfo fi(path);
    QFile f(path);
    if (!fi.exists() || !fi.isFile())
        throw ReportError(QStringLiteral("The report file \"%1\" is not in the reports folder %2.")
                              .arg(fi.fileName(), QDir::toNativeSeparators(fi.absolutePath())));
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: %2.").arg(fi.fileName(), f.errorString()));
    ReportPtr r = open_definition(fi.fileName(), f.readAll());
    r->path_ = fi.absoluteFilePath();
    return r;
}

ReportPtr Application::open_definition(const QString& name, const QByteArray& json)
{
    // Report's constructor is private, so std::make_shared could not call it; Application can, as
    // a friend.
    ReportPtr r(new Report());
    r->file_name_ = name;
    r->params_.report_name_ = r->file_name_;
    std::vector<ParameterField> fields;
    r->def_ = parse_definition(json, r->file_name_, r->params_, fields);
    r->params_.fields_ = std::move(fields);
    // The back pointer is raw: the report owns these fields and cannot be copied, so the address
    // holds while they live.
    for (ParameterField& p : r->params_.fields_)
        p.owner_ = r.get();
    return r;
}

}  // namespace orbisk::report
