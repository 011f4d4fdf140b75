#include "batch/outputfile.h"

#include "batch/tableformat.h"
#include "batch/temporaryfiles.h"
#include "batch/writefailures.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qivaro::batch {

namespace {

QByteArray nativePath(const QString &path) { return QFile::encodeName(path); }

// A new file of a fresh name beside path, made with the permissions any new
// file gets; -1 when the folder cannot be written.
int createTemporaryBeside(const QString &path, QString *temporaryPath)
{
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporaryPath = target.absolutePath() + QLatin1String("/.") + target.fileName() + u'.'
            + QString::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(nativePath(*temporaryPath).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

std::unique_ptr<OutputFile> OutputFile::create(const QString &path, bool overwrite, QString *error)
{
    if (isStandardStream(path)) {
        std::unique_ptr<OutputFile> output(new OutputFile(path, QString(), overwrite));
        output->m_file.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        return output;
    }
    struct stat existing;
    const bool exists = ::lstat(nativePath(path).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        *error = QStringLiteral("输出是文件夹，不是文件：%1").arg(path);
        return nullptr;
    }
    if (exists && !overwrite) {
        *error = failure::outputExists(path);
        return nullptr;
    }
    QString temporaryPath;
    const int fd = createTemporaryBeside(path, &temporaryPath);
    if (fd < 0) {
        *error = failure::unwritable(path);
        return nullptr;
    }
    if (exists && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777); // the file replaced keeps its permissions
    // A signal that ends the process removes it too.
    temporaryfiles::add(nativePath(temporaryPath));
    std::unique_ptr<OutputFile> output(new OutputFile(path, temporaryPath, overwrite));
    output->m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFile::AutoCloseHandle);
    return output;
}

OutputFile::OutputFile(const QString &path, const QString &temporaryPath, bool overwrite)
    : m_path(path)
    , m_temporaryPath(temporaryPath)
    , m_overwrite(overwrite)
{
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard()
{
    m_file.close();
    if (!isStandardOutput() && !m_done) {
        ::unlink(nativePath(m_temporaryPath).constData());
        temporaryfiles::remove(nativePath(m_temporaryPath));
    }
    m_done = true;
}

QString OutputFile::displayPath() const
{
    return isStandardOutput() ? QStringLiteral("标准输出") : m_path;
}

bool OutputFile::rename()
{
    const QByteArray from = nativePath(m_temporaryPath);
    const QByteArray to = nativePath(m_path);
    if (m_overwrite)
        return ::rename(from.constData(), to.constData()) == 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename without replacing.
    struct stat existing;
    if (::lstat(to.constData(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

bool OutputFile::commit(QString *error)
{
    if (isStandardOutput())
        return true;
    const int fd = m_file.handle();
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        *error = failure::writeFailed(m_path);
        discard();
        return false;
    }
    m_file.close();
    if (!rename()) {
        *error = errno == EEXIST ? failure::outputExists(m_path) : failure::unwritable(m_path);
        discard();
        return false;
    }
    temporaryfiles::remove(nativePath(m_temporaryPath));
    m_done = true;
    return true;
}

} // namespace qivaro::batch
