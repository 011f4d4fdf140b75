#pragma once
// Gives files and folders other permissions while it lives, then their own
// back (so that a read-only working folder can still be removed).

#include <QFile>
#include <QList>
#include <QString>

#include <sys/stat.h>

class FileModes {
public:
    void set(const QString &path, mode_t mode)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat before;
        if (::stat(name.constData(), &before) != 0 || ::chmod(name.constData(), mode) != 0)
            qFatal("cannot change the mode of %s", qPrintable(path));
        m_saved.prepend({name, before.st_mode & 07777});
    }
    ~FileModes()
    {
        for (const auto &[name, mode] : m_saved)
            ::chmod(name.constData(), mode);
    }

private:
    QList<QPair<QByteArray, mode_t>> m_saved;
};
