#pragma once
// Where the area of an older region code belongs today, from the history of
// region codes since 1981 (data/regions-today.tsv, built into the program): a
// code still in use stands for itself, an abolished one for the codes in use
// that took over its area, one or several where it was split.
//   regionCodesToday(u"110105") == {"110105"}               朝阳区, in use
//   regionCodesToday(u"512323") == {"500119"}               南川县 -> 南川区
//   regionCodesToday(u"510222") == {"500103", ..., "500113"} 巴县, split in seven
//   regionCodesToday(u"110202") == {}                       unknown to the history

#include <QStringList>
#include <QStringView>

namespace qivaro::rules {

// The six-digit codes in use today for the area code named, in ascending
// order; empty when the history does not know code or names no successor.
QStringList regionCodesToday(QStringView code);

} // namespace qivaro::rules
