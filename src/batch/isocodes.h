#pragma once
// Where Debian's iso-codes data lies: the system's on Linux
// (isocodes_posix.cpp); on Windows (isocodes_windows.cpp) the copy installed
// with the program, under share/ beside its bin/ folder, as on Linux.

#include <QString>

namespace qivaro::batch {

// The full path of relativePath under iso-codes' data folder (its "share"),
// for example "iso-codes/json/iso_3166-1.json".
QString isoCodesFile(const QString &relativePath);

} // namespace qivaro::batch
