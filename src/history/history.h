#pragma once
// The two history files: records appended in code page 936, shown in the
// host's text viewer, deleted on request. The program never reads them.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace qivaro::history {

inline const QString UpgradeHistoryFile = QStringLiteral("升位纪录.txt");
inline const QString QueryHistoryFile = QStringLiteral("查询纪录.txt");

struct HistoryRecord {
    std::optional<QString> oldNumber;
    std::optional<QString> newNumber;
    QString address;
    QString birthday;
    QString sex;
};

// The record's lines, each quoted and ended by CR LF, in code page 936. A CR
// or LF inside a field is left out, so a record always has its own lines.
QByteArray formatRecord(const HistoryRecord &record, const QString &dateTimeText);

// Appends the record, stamped with the clock's date and time, to fileName in
// the current directory. The whole record goes out in one write, so records of
// two running copies never interleave. False when nothing could be written.
bool appendHistory(const QString &fileName, const HistoryRecord &record);

// Starts the host's text viewer on fileName in the current directory.
// False when the viewer could not be started.
bool viewHistory(const QString &fileName);

// What to tell the user when the viewer cannot be started.
inline const QString ViewerMissingMessage = QStringLiteral(
    "不能定位 C:\\WINDOWS\\NOTEPAD.EXE \r解决办法：\r找到 WINDOWS 自带记事本，拷贝到 C:\\WINDOWS");

// Removes fileName from the current directory; false when it does not exist
// or cannot be removed.
bool deleteHistory(const QString &fileName);

// The viewer seam: receives the full path and says whether the viewer started.
// An empty function restores the real viewer.
void setViewerForTesting(std::function<bool(const QString &path)> viewer);

} // namespace qivaro::history
