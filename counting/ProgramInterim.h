// Key settings file reading and writing, until the model library provides them.
#pragma once

#include "datasheet/SheetState.h"

#include <QString>

namespace bf::interim {

// Reads the 63 records into KeyRow and the three strict key codes; false on any failure.
bool ReadKeySettings(const QString& path, SheetState& st);
// Writes KeyRow whole and atomically; empty on success, else the reason.
QString WriteKeySettings(const QString& path, const SheetState& st);

} // namespace bf::interim
