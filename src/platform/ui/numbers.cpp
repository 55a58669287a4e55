#include "platform/ui/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orbisk::ui {

double val(const QString& text)
{
    const QByteArray s = text.toLatin1();
    int i = 0;
    const int n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    const int start = i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    int digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    int end = i;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        int j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        int expDigits = 0;
        while (j < n && s[j] >= '0' && s[j] <= '9') {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            end = j;
    }
    const std::string number(s.constData() + start, end - start);
    const double v = std::strtod(number.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

QString num_str(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);  // 15 significant digits
    // Decide the form from the rounded exponent.
    const char* e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    std::string out;
    if (exponent >= 15 || exponent < -4) {
        std::string mant(buf, e - buf);
        if (mant.find('.') != std::string::npos) {
            while (!mant.empty() && mant.back() == '0')
                mant.pop_back();
            if (!mant.empty() && mant.back() == '.')
                mant.pop_back();
        }
        char expbuf[16];
        std::snprintf(expbuf, sizeof expbuf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out = mant + expbuf;
    } else {
        const int decimals = std::max(0, 14 - exponent);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        out = buf;
        if (out.find('.') != std::string::npos) {
            while (!out.empty() && out.back() == '0')
                out.pop_back();
            if (!out.empty() && out.back() == '.')
                out.pop_back();
        }
        if (out == "-0")
            out = "0";
    }
    return QString::fromLatin1(out.c_str());
}

}  // namespace orbisk::ui
