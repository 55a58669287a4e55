/*
 * Runs the external pdftotext on a PDF and hands back its standard output, for the whole file or
 * for one page.
 */
#include "pdf.h"

#include <QProcess>
#include <QStringList>

namespace orbisk::test {

namespace {

QString run_pdftotext(QStringList args)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // A tool that runs over 20 seconds or exits non-zero ends here.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

QString pdf_text(const QString& path) { return run_pdftotext({QStringLiteral("-layout"), path, QStringLiteral("-")}); }

QString pdf_page_text(const QString& path, int page)
{
    const QString n = QString::number(page);
    // Equal first and last pages limit the output to that page.
    return run_pdftotext({QStringLiteral("-layout"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, path, QStringLiteral("-")});
}

}  // namespace orbisk::test
