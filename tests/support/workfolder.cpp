/*
 * Creates a temporary folder and makes it the current directory, restoring the earlier one when
 * destroyed; the file helpers resolve names inside it.
 */
#include "workfolder.h"

#include <QDir>
#include <QFile>

WorkFolder::WorkFolder()
    : m_previous(QDir::currentPath())
{
    // Failing to create or enter the folder ends the test program at once.
    if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path()))
        qFatal("cannot make a working folder under %s", qPrintable(QDir::tempPath()));
}

WorkFolder::~WorkFolder()
{
    QDir::setCurrent(m_previous);
}

void WorkFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(filePath(name)));
}

QByteArray WorkFolder::read(const QString &name) const
{
    QFile file(filePath(name));
    // A missing or unreadable file reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WorkFolder::exists(const QString &name) const
{
    return QFileInfo::exists(filePath(name));
}
