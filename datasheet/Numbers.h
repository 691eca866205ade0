// Text to number and number to text as the sheet files and boxes use them.
#pragma once

#include <QString>

namespace bf {

// The leading number of a text: blanks skipped, optional sign, digits with at most one decimal
// point, optional exponent; read up to the first other character; 0 when there is none.
double Val(const QString& text);
// The same number, but one beyond the range of a double is -infinity or +infinity rather than 0,
// so that a range check refuses it.
double ValUnbounded(const QString& text);

// A cell read as a number the way the sheet's fields are: the text with the blanks around it
// taken off, as a decimal number with "." as the point (QString::toDouble); *ok tells whether it
// is one. The common cells (flags, key codes: bare digits) are read without a full number parse,
// to the same value.
double CellNumber(const QString& text, bool* ok);

// Shortest decimal text of a value with "." as the decimal point ("3", "0.25", "-9999").
QString NumberText(double value);

// Shortest decimal text that reads back as the same single-precision value, in the same form
// ("15", "0.1015625", "0.1"; exponent form only beyond 15 digits).
QString SingleText(float value);

// Whole numbers as bare decimal text.
inline QString Str(long long value) { return QString::number(value); }

} // namespace bf
