#pragma once
// What the tests of the set-up and start-up steps ask of the files those steps leave: a
// file's permission bits, its bytes, and an answer of the embedded database read with the
// sqlite3 command.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <sys/stat.h>

namespace orbisk::test {

// The permission bits of the file or folder (0600...), or -1 when there is none.
inline int file_mode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// The file's bytes; empty when it cannot be read.
inline QByteArray read_file(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What sqlite3 prints for the statement on the database file, trimmed.
inline QString sqlite(const QString& db, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db, sql});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace orbisk::test
