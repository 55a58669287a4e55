/*
 * Builds the printer commands for one strip of three labels, keeps them in a private file and
 * sends that file's bytes to the label printer once per strip. print_labels drives it:
 * createKelmPrn writes what label_job_bytes returns, label_strip_count turns the quantity text
 * into strips, and read_private_file fetches the bytes for sending. The file is written before the
 * quantity is looked at, so a zero quantity still leaves a new job file. Printer name and file
 * path are looked up in QSettings at each call.
 */
#include "masters/label_job.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/spool/spool.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"

namespace orbisk::masters {
namespace {

const QString kDefaultPrinter = QStringLiteral("Bar Code Printer T-9650 Pro");
const QString kFileName = QStringLiteral("VaskPRN.prn");
constexpr int kMaxStrips = 32767;

QString setting(const QString& key)
{
    QSettings s(QStringLiteral("Orbisk"), QStringLiteral("Orbisk"));
    return s.value(key).toString().trimmed();
}

QString default_folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Orbisk");
}

// One line of a label: head "arg" middle "content".
QString label_line(const char* head, const char* arg, const char* middle, const QString& content)
{
    return QString::fromLatin1(head) + QLatin1Char('"') + QLatin1String(arg) + QLatin1Char('"') +
           QLatin1String(middle) + QLatin1Char('"') + content + QLatin1Char('"');
}

// Unicode to code page 1252: the Latin-1 range as it is, the 1252 specials in 0x80..0x9F,
// "?" for everything else.
QByteArray to_cp1252(const QString& text)
{
    // Index i stands for byte 0x80 + i: the entry 0x201A at index 2 becomes byte 0x82. A zero
    // marks a byte without a character, and the search skips it.
    static const char32_t specials[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (specials[i] && specials[i] == c)
                b = char(0x80 + i);
        out.append(b);
    }
    return out;
}

// Words an errno so that it can end a message's sentence. With O_NOFOLLOW a link makes open fail
// with ELOOP; with O_NONBLOCK a write-only open of a FIFO that has no reader fails with ENXIO.
QString os_reason(int err)
{
    switch (err) {
    case ELOOP: return QStringLiteral("a link stands at that path");
    case ENXIO: return QStringLiteral("it is not a plain file");
    default: return QString::fromLocal8Bit(std::strerror(err));
    }
}

// The checks on an opened job file: a plain file of this user with no other names.
bool plain_own_file(int fd, QString* why)
{
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one then read or
    // written, even if the path changes meanwhile.
    if (::fstat(fd, &st) != 0) {
        *why = os_reason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *why = QStringLiteral("it is not a plain file");
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        *why = QStringLiteral("it belongs to another user");
        return false;
    }
    if (st.st_nlink > 1) {
        *why = QStringLiteral("it has further names (hard links)");
        return false;
    }
    return true;
}

// Writes the file anew with the bytes, readable and writable by this user only. A link at the
// path is refused rather than followed.
bool write_private_file(const QString& path, const QByteArray& bytes, QString* why)
{
    const QByteArray p = QFile::encodeName(path);
    // There is no O_TRUNC: an existing file is emptied only after plain_own_file has accepted it,
    // so a refused one keeps its content. The mode 0600 counts only when open creates the file,
    // hence the fchmod below.
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        *why = os_reason(errno);
        return false;
    }
    bool ok = plain_own_file(fd, why);
    if (ok && (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0)) {
        *why = os_reason(errno);
        ok = false;
    }
    // write may take fewer bytes than asked, so the loop goes on from at; EINTR repeats the same
    // piece. A return of 0 sets no errno and is reported as EIO.
    for (qsizetype at = 0; ok && at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *why = os_reason(n < 0 ? errno : EIO);
            ok = false;
            break;
        }
        at += n;
    }
    // A write error may surface only at close. The reason is replaced only if all went well
    // before, so the first failure is the one told.
    if (::close(fd) != 0 && ok) {
        *why = os_reason(errno);
        ok = false;
    }
    return ok;
}

// Reads in pieces until read returns 0. After a failure bytes may hold a part of the file, so use
// it only when the result is true.
bool read_private_file(const QString& path, QByteArray* bytes, QString* why)
{
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        *why = os_reason(errno);
        return false;
    }
    bool ok = plain_own_file(fd, why);
    bytes->clear();
    char buffer[16384];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *why = os_reason(errno);
            ok = false;
            break;
        }
        if (n == 0)
            break;
        bytes->append(buffer, n);
    }
    ::close(fd);
    return ok;
}

}  // namespace

QString label_printer_name()
{
    const QString v = setting(QStringLiteral("Labels/Printer"));
    return v.isEmpty() ? kDefaultPrinter : v;
}

QString label_job_path()
{
    const QString v = setting(QStringLiteral("Labels/JobFile"));
    return v.isEmpty() ? default_folder() + QLatin1Char('/') + kFileName : v;
}

// Unescaped, a double quote would end the quoted string early: 5" is written as 5\["]. Other
// characters are copied one UTF-16 unit at a time, which keeps surrogate pairs whole.
QString tspl_text(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto cat = c.category();
        if (cat == QChar::Other_Control || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph)
            continue;
        if (c == QLatin1Char('"'))
            out += QStringLiteral("\\[\"]");
        else
            out += c;
    }
    return out;
}

QByteArray label_job_bytes(const QString& code, const QString& name, const QString& mrp, const QDate& date)
{
    const QString code_text = tspl_text(code);
    // Only the bars lose the blanks at the ends: the code " A 12 " is encoded as "A 12", while the
    // readable text keeps its blanks.
    QString barcode = code_text;
    while (barcode.startsWith(QLatin1Char(' ')))
        barcode.remove(0, 1);
    while (barcode.endsWith(QLatin1Char(' ')))
        barcode.chop(1);
    // The month name follows the default locale and the year is joined without a blank: May 2024
    // gives "May2024" in an English locale.
    const QString month = QLocale().standaloneMonthName(date.month(), QLocale::LongFormat) +
                          QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));

    struct Row {
        const char* heads[3];
        const char* arg;
        const char* middle;
        QString content;
    };
    const Row rows[9] = {
        {{"TEXT 810, 157,", "TEXT 530, 157,", "TEXT 251, 157,"}, "0", ",180,9,9,", QStringLiteral("Vask SUPER MARKET")},
        {{"BARCODE 760, 131, ", "BARCODE 480, 131, ", "BARCODE 201, 131, "}, "128M", ", 47, 0, 180, 1, 2,", barcode},
        {{"TEXT 726, 78, ", "TEXT 479, 78, ", "TEXT 200, 78, "}, "0", ", 180, 8, 8, ", code_text},
        {{"TEXT 817, 57, ", "TEXT 537, 57, ", "TEXT 258, 57, "}, "0", ", 180, 6, 6, ", QStringLiteral("MRP :")},
        {{"TEXT 767, 57, ", "TEXT 487, 57, ", "TEXT 208, 57, "}, "0", ", 180, 6, 6, ", tspl_text(mrp)},
        {{"TEXT 695, 57, ", "TEXT 415, 57, ", "TEXT 136, 57, "}, "0", ", 180, 6, 6, ", QStringLiteral("MFD :")},
        {{"TEXT 648, 57, ", "TEXT 368, 57, ", "TEXT 89, 57, "}, "0", ", 180, 6, 6, ", tspl_text(month)},
        {{"TEXT 772, 33, ", "TEXT 492, 33, ", "TEXT 213, 33, "}, "0", ", 180, 6, 6, ", tspl_text(name)},
        {{"TEXT 574, 132, ", "TEXT 294, 132, ", "TEXT 15, 132, "}, "0", ", 270, 5, 5, ", QStringLiteral("exp. 2month :")},
    };

    QStringList lines{
        QStringLiteral("<xpml><page quantity='0' pitch='22.0 mm'></xpml>SIZE 104.10 mm, 22 mm"),
        QStringLiteral("DIRECTION 0,0"),
        QStringLiteral("REFERENCE 0,0 "),
        QStringLiteral("OFFSET 0 mm"),
        QStringLiteral("SET PEEL OFF"),
        QStringLiteral("SET CUTTER OFF"),
        QStringLiteral("SET PARTIAL_CUTTER OFF"),
        QStringLiteral("<xpml></page></xpml><xpml><page quantity='1' pitch='22.0 mm'></xpml>SET TEAR ON "),
        QStringLiteral(" CLS "),
        QStringLiteral(" CODEPAGE 1252"),
    };
    // Ten lines stand before these, 3 labels of 9 rows add 27, and two close the job, 39 in all.
    // The first label's MRP caption becomes TEXT 817, 57, "0", 180, 6, 6, "MRP :".
    for (int label = 0; label < 3; ++label)
        for (const Row& r : rows)
            lines << label_line(r.heads[label], r.arg, r.middle, r.content);
    lines << QStringLiteral("PRINT 1, 1") << QStringLiteral("<xpml></page></xpml><xpml><end/></xpml>");

    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return to_cp1252(text);
}

// For 7, floor(7 / 3) is 2 and the remainder 1 adds one: 3 strips. For 6 it stays at 2. The
// remainder comes from the rounded quantity, the floor from the unrounded one: 2.5 rounds to 2,
// remainder 2, floor 0, so 1 strip.
std::optional<int> label_strip_count(const QString& quantity)
{
    const double q = ui::val(quantity);
    const double n = std::nearbyint(q);  // to nearest, a half to the even neighbour
    const double r = std::fmod(n, 3.0);
    double count = std::floor(q / 3.0);
    if (r == 1.0 || r == 2.0)
        count += 1.0;
    // Written as a negation so that a NaN ends here too, along with zero and negative quantities.
    if (!(count > 0.0))
        return 0;
    // Tested before the cast, since converting a double that does not fit an int is undefined.
    // 98301 labels give 32767 strips and pass; 98302 give 32768 and do not.
    if (count > double(kMaxStrips))
        return std::nullopt;
    return int(count);
}

bool createKelmPrn(const QString& code, const QString& name, const QString& mrp)
{
    const QString path = label_job_path();
    // Only the default folder is created. The folder of a configured path must exist already, or
    // the open fails and the user is told.
    if (path == default_folder() + QLatin1Char('/') + kFileName)
        QDir().mkpath(default_folder());
    QString why;
    if (!write_private_file(path, label_job_bytes(code, name, mrp, QDate::currentDate()), &why)) {
        ui::msg_box(QStringLiteral("The label file \"%1\" could not be written: %2.").arg(path, why),
                    ui::Icon::Exclamation);
        return false;
    }
    return true;
}

void print_labels(const QString& code, const QString& name, const QString& mrp, const QString& quantity)
{
    if (!createKelmPrn(code, name, mrp))
        return;
    const std::optional<int> strips = label_strip_count(quantity);
    if (!strips) {
        ui::msg_box(QStringLiteral("Too many labels: at most %1 can be printed at a time.").arg(kMaxStrips * 3),
                    ui::Icon::Exclamation);
        return;
    }
    if (*strips == 0)
        return;

    // The file is read once; every strip sends these same bytes.
    const QString path = label_job_path();
    QByteArray bytes;
    QString why;
    if (!read_private_file(path, &bytes, &why)) {
        ui::msg_box(QStringLiteral("The label file \"%1\" could not be read: %2.").arg(path, why),
                    ui::Icon::Exclamation);
        return;
    }
    const QString printer = label_printer_name();
    const QString doc_name = QStringLiteral("File: ") + path + QStringLiteral(" by ") + ui::program_title();
    // The print service is asked on a thread of its own (each call bounded), so that the window
    // stays painted while it answers, or while it keeps silent.
    int printed = 0;
    QString error;
    // printed and error are captured by reference and read after this call, so it must not return
    // before the lambda has ended. printed grows only after a strip was sent, so at a failure it
    // is the number that went out.
    spool::run_responsive([&] {
        for (; printed < *strips; ++printed) {
            spool::PrinterHandle h = spool::open_printer(printer);
            if (!h || !spool::send_data_raw(h, bytes, doc_name)) {
                error = spool::last_error();
                return;
            }
        }
    });
    if (printed < *strips) {
        const int strip = printed;
        if (strip == 0)
            ui::msg_box(QStringLiteral("The labels were not printed: %1.").arg(error), ui::Icon::Exclamation);
        else
            ui::msg_box(QStringLiteral("Only %1 of %2 strips were printed: %3.").arg(strip).arg(*strips).arg(error),
                        ui::Icon::Exclamation);
        return;
    }
}

}  // namespace orbisk::masters
