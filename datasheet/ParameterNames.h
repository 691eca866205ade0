// A parameter name with and without the one ":" its caption beside the value box ends with.
#pragma once

#include <QString>

namespace bf {

// The caption of a parameter name: the name with one ":" at its end.
inline QString WithColon(const QString& name)
{
    return name.endsWith(QLatin1Char(':')) ? name : name + QLatin1Char(':');
}

// The parameter name of a caption: one trailing ":" taken off.
inline QString WithoutColon(const QString& caption)
{
    return caption.endsWith(QLatin1Char(':')) ? caption.chopped(1) : caption;
}

} // namespace bf
