#pragma once
// The region code file and the lookup of a number's address in it.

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
//   lookupRegion(u"710000")          == "地区未找到！" (past record 3505)
std::optional<QString> lookupRegion(QStringView number);

// The same on a region code file at filePath.
std::optional<QString> lookupRegion(QStringView number, const QString &filePath);

} // namespace qivaro::rules
