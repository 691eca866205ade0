// Text to number and number to text as the sheet files and boxes use them.
#include "Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace bf {

namespace {

    // The value of a text of one to nine decimal digits and nothing else, -1 for any other text.
    int DigitsValue(const QString& text)
    {
        const qsizetype n = text.size();
        // At most nine digits keeps the value below 10^9, within an int; longer or signed text
        // takes the full parse.
        if (n < 1 || n > 9)
            return -1;
        int value = 0;
        for (const QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            value = value * 10 + (c.unicode() - '0');
        }
        return value;
    }

} // namespace

double CellNumber(const QString& text, bool* ok)
{
    if (const int digits = DigitsValue(text); digits >= 0) {
        *ok = true;
        return double(digits);
    }
    return text.trimmed().toDouble(ok);
}

double Val(const QString& text)
{
    const double v = ValUnbounded(text);
    // A number beyond a double's range becomes 0 here: "1e999" gives 0.
    return std::isfinite(v) ? v : 0;
}

double ValUnbounded(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    std::string s;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        s += char(text[i++].unicode());
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            s += char(c.unicode());
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            s += '.';
            point = true;
        } else {
            // A second point ends the number: "1.2.3" reads as 1.2.
            break;
        }
    }
    // Without a digit before any exponent there is no number: "", "-", "." and ".e5" all give 0.
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        int j = i + 1;
        std::string e = "e";
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            e += char(text[j++].unicode());
        bool expDigits = false;
        for (; j < n && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9'); ++j) {
            e += char(text[j].unicode());
            expDigits = true;
        }
        // Example: "1e" and "2e+x" keep only their mantissas, 1 and 2, while " -1.5E3kg" reads as
        // -1500.
        if (expDigits)
            s += e;
    }
    return std::strtod(s.c_str(), nullptr); // +-HUGE_VAL, an infinity, past a double's range
}

QString NumberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits, trailing zeros dropped, exponent form only beyond 15 digits.
    const double mag = std::fabs(value);
    if (mag >= 1e15 || mag < 1e-15)
        return QString::number(value, 'g', 15);
    // Decimals are 14 minus the decimal exponent, giving 15 significant digits: 0.25 has exponent
    // -1 and gets 15 decimals before trimming to "0.25"; 12345 gets 10.
    QString t = QString::number(value, 'f', std::max(0, 14 - int(std::floor(std::log10(mag)))));
    // Zeros are trimmed only after a point, so "1000" keeps its zeros.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

QString SingleText(float value)
{
    // Zero, the infinities and NaN all print as "0".
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const float mag = std::fabs(value);
    const auto format
        = mag >= 1e15f || mag < 1e-15f ? std::chars_format::general : std::chars_format::fixed;
    char buffer[64];
    // Without a precision to_chars writes the shortest text that reads back as the same float, so
    // 0.1f gives "0.1".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

} // namespace bf
