#pragma once
// Barcode price labels for an item: a TSPL command file (with XPML page markers) that describes
// one strip of three labels, sent raw to the label printer once per strip.
//
// Setup (QSettings "Orbisk"/"Orbisk", group "Labels"):
//   Printer  the label printer: a print queue's name, or its description
//            (default "Bar Code Printer T-9650 Pro", found as the queue described so, else the
//            queue Bar_Code_Printer_T-9650_Pro)
//   JobFile  the job file (default VaskPRN.prn in the program's data folder,
//            ~/.local/share/Orbisk/VaskPRN.prn)
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace orbisk::masters {

// The label printer's name as it is set.
QString label_printer_name();
// The job file's path as it is set.
QString label_job_path();

// A text from a box made fit for a quoted TSPL string: control characters and line breaks
// removed, a double quote written as TSPL's \["].
QString tspl_text(const QString& text);

// The job file's 39 lines for the item, each ending in CR LF, in code page 1252 (a character
// that code page lacks becomes "?"). The MFD line carries the month and year of the date.
QByteArray label_job_bytes(const QString& code, const QString& name, const QString& mrp, const QDate& date);

// How many strips of three a label quantity (the text of its box) needs: the quantity's leading
// number divided by three and rounded up for a whole quantity; 0 when nothing is to be sent.
// No value when the count does not fit a strip counter (more than 32767 strips).
std::optional<int> label_strip_count(const QString& quantity);

// Writes the job file anew for the item, with today's date. The file is private to the user
// (mode 0600) and a link planted at its path is not followed. False, after telling the user why,
// when the file could not be written.
bool createKelmPrn(const QString& code, const QString& name, const QString& mrp);

// The "Print Label" press: writes the job file, works out the strips from the quantity and sends
// the file to the label printer once per strip, each strip a raw job of its own. Every failure
// is told to the user; a strip that fails stops the rest.
void print_labels(const QString& code, const QString& name, const QString& mrp, const QString& quantity);

}  // namespace orbisk::masters
