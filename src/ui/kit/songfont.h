#pragma once
#include <QFont>

namespace qivaro::ui {

// "宋体" at pointSize, or, where it is missing, a Song/Ming face whose Latin
// letters, digits and spaces are half as wide as a Chinese character (the
// layouts rely on that), or failing that any installed Chinese face.
QFont songFont(qreal pointSize);

} // namespace qivaro::ui
