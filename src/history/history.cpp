#include "history/history.h"

#include "common/clock.h"
#include "common/workdir.h"
#include "history/wholeappend.h"

#include <QFile>

namespace qivaro::history {

bool appendHistory(const QString &fileName, const HistoryRecord &record)
{
    return appendWhole(workFilePath(fileName), formatRecord(record, clock::dateTimeText()));
}

// QFile::remove unlinks: a directory at the path stays where it is.
bool deleteHistory(const QString &fileName)
{
    return QFile::remove(workFilePath(fileName));
}

} // namespace qivaro::history
