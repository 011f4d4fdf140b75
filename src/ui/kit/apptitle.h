#pragma once
#include <QString>

namespace qivaro::ui {

// Shown on every message box that names no title of its own.
inline const QString ApplicationTitle = QStringLiteral("      <<<< Qivaro V6.6 >>>>");

} // namespace qivaro::ui
