#pragma once
// Numbers live in the windows as the text of their boxes.
#include <QString>

namespace orbisk::ui {

// The leading number of a text: leading blanks skipped, an optional sign, digits with "."
// as the decimal point and an optional exponent; reading stops at the first character
// that cannot continue the number; 0 when there is none.
double val(const QString& text);

// Whether the number a text begins with is beyond the largest double, which val reads as 0
// (such an amount cannot be stored).
bool too_large(const QString& text);

// A number written back as text: at most 15 significant digits, trailing zeros dropped,
// no digit grouping, the exponent form (1E+15, 1E-05) for very large or small magnitudes.
QString num_str(double value);

}  // namespace orbisk::ui
