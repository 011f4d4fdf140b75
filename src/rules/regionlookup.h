#pragma once
// The region code file and the lookup of a number's address in it.

#include "rules/regionsource.h"

#include <QString>
#include <optional>

namespace qivaro::rules {

inline const QString RegionFileName = QStringLiteral("地址代码库.dat");
inline const QString RegionNotFound = QStringLiteral("地区未找到！");

// The address of the region named by the first six characters of number
// (already known to be digits): province, prefecture and county names joined
// by spaces, or "地区未找到！". Reads the region code file in the current
// directory, creating it empty when absent. std::nullopt when the file cannot
// be opened or read (a directory in its place, no right to create it).
// Records a proper table never holds are read as rules/regionrecord.h says.
// With the shipped table:
//   lookupRegion(u"110105491231002") == "北京市 市辖区 朝阳区"
//   lookupRegion(u"110100")          == "北京市 市辖区 "
//   lookupRegion(u"321102")          == "江苏省 镇江市 京口区"
//   lookupRegion(u"512323700101004") == "四川省 涪陵地区 南川县"   (until 1994)
//   lookupRegion(u"810000")          == "香港特别行政区 "
//   lookupRegion(u"990000")          == "地区未找到！"
std::optional<QString> lookupRegion(QStringView number);

// The same on a region code file at filePath.
std::optional<QString> lookupRegion(QStringView number, const QString &filePath);

// The same over the records of source: the one routine behind both of the
// above and behind lookups in a table held in memory.
std::optional<QString> lookupRegion(QStringView number, RegionSource &source);

} // namespace qivaro::rules
