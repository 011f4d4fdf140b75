#pragma once
// The files this process holds open although they are deleted, as the file
// system sees them in /proc/self/fd: space a full disk does not get back
// until they are closed. A writer closes a large one on a thread of its own,
// so tests wait a moment for the list to empty (QTRY_COMPARE). Windows
// removes no file that is open, so there none is ever held open deleted.

#include <QDir>
#include <QFile>
#include <QStringList>

inline QStringList deletedFilesHeldOpen()
{
    QStringList deleted;
#ifndef Q_OS_WIN
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(fd));
        if (target.endsWith(QLatin1String(" (deleted)")))
            deleted << target;
    }
#endif
    return deleted;
}
