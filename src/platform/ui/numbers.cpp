#include "platform/ui/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace orbisk::ui {

namespace {

// The leading number of a text as val reads it; finite false when it is beyond a double.
double leading_number(const QString& text, bool& finite)
{
    finite = true;
    const QChar* s = text.constData();
    const int n = int(text.size());
    auto is = [&](int i, char c) { return i < n && s[i].unicode() == char16_t(c); };
    auto digit = [&](int i) { return i < n && s[i].unicode() >= u'0' && s[i].unicode() <= u'9'; };
    int i = 0;
    while (is(i, ' ') || is(i, '\t'))
        ++i;
    const int start = i;
    if (is(i, '+') || is(i, '-'))
        ++i;
    int digits = 0;
    while (digit(i)) {
        ++i;
        ++digits;
    }
    if (is(i, '.')) {
        ++i;
        while (digit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    int end = i;
    if (is(i, 'e') || is(i, 'E')) {
        int j = i + 1;
        if (is(j, '+') || is(j, '-'))
            ++j;
        int expDigits = 0;
        while (digit(j)) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            end = j;
    }
    // Every character kept is ASCII; the number is read with "." as its decimal point.
    char small[64];
    std::string large;
    char* buf = small;
    const int len = end - start;
    if (len >= int(sizeof small)) {
        large.resize(len + 1);
        buf = large.data();
    }
    for (int k = 0; k < len; ++k)
        buf[k] = char(s[start + k].unicode());
    buf[len] = '\0';
    const char* first = buf + (buf[0] == '+' ? 1 : 0);
    double v = 0;
    const auto r = std::from_chars(first, buf + len, v);
    if (r.ec == std::errc::result_out_of_range)
        v = std::strtod(buf, nullptr);  // too large (no number) or too small (nearly 0)
    else if (r.ec != std::errc())
        return 0.0;
    finite = std::isfinite(v);
    return finite ? v : 0.0;
}

}  // namespace

double val(const QString& text)
{
    bool finite = true;
    return leading_number(text, finite);
}

bool too_large(const QString& text)
{
    bool finite = true;
    leading_number(text, finite);
    return !finite;
}

namespace {

// Drops the trailing zeros of a decimal fraction (and its point when nothing is left of it).
void trim_fraction(char* begin, char*& end)
{
    if (!std::memchr(begin, '.', std::size_t(end - begin)))
        return;
    while (end > begin && end[-1] == '0')
        --end;
    if (end > begin && end[-1] == '.')
        --end;
}

}  // namespace

QString num_str(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[400];
    // A whole number below 10^15 is its digits.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
        return QString::fromLatin1(buf, int(r.ptr - buf));
    }
    // 15 significant digits; the form is decided from the rounded exponent.
    char* end = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 14).ptr;
    *end = '\0';
    char* e = static_cast<char*>(std::memchr(buf, 'e', std::size_t(end - buf)));
    const int exponent = std::atoi(e + 1);
    if (exponent >= 15 || exponent < -4) {
        char* mant_end = e;
        trim_fraction(buf, mant_end);
        char out[64];
        const int m = int(mant_end - buf);
        std::memcpy(out, buf, std::size_t(m));
        const int a = std::abs(exponent);
        int k = m;
        out[k++] = 'E';
        out[k++] = exponent < 0 ? '-' : '+';
        if (a < 10)
            out[k++] = '0';
        k = int(std::to_chars(out + k, out + sizeof out, a).ptr - out);
        return QString::fromLatin1(out, k);
    }
    const int decimals = std::max(0, 14 - exponent);
    end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals).ptr;
    trim_fraction(buf, end);
    if (end - buf == 2 && buf[0] == '-' && buf[1] == '0')
        return QStringLiteral("0");
    return QString::fromLatin1(buf, int(end - buf));
}

}  // namespace orbisk::ui
