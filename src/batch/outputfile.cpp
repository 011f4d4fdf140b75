#include "batch/outputfile.h"

#include "batch/failures.h"
#include "batch/tableformat.h"
#include "batch/temporaryfiles.h"
#include "common/sysio.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

namespace qivaro::batch {

namespace {

// A new file of a fresh name beside path, made with the permissions any new
// file gets; -1 when the folder cannot be written.
int createTemporaryBeside(const QString &path, QString *temporaryPath)
{
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporaryPath = target.absolutePath() + QLatin1String("/.") + target.fileName() + u'.'
            + QString::number(QRandomGenerator::global()->generate(), 36);
        const int fd = sysio::open(*temporaryPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW);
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
        output->m_file.open(sysio::standardOutput(), QIODevice::WriteOnly | QIODevice::Unbuffered);
        return output;
    }
    struct stat existing;
    const bool exists = sysio::linkStatus(path, &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        *error = failure::outputIsFolder(path);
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
    if (exists)
        sysio::copyPermissions(fd, existing); // the file replaced keeps its permissions
    // A signal that ends the process removes it too.
    temporaryfiles::add(temporaryPath, fd);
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
    if (!isStandardOutput() && !m_done) {
        sysio::closeAndRemove(m_file, m_temporaryPath);
        temporaryfiles::remove(m_temporaryPath);
    }
    m_file.close();
    m_done = true;
}

QString OutputFile::displayPath() const
{
    return isStandardOutput() ? QStringLiteral("标准输出") : m_path;
}

bool OutputFile::rename()
{
    return m_overwrite ? sysio::renameReplacing(m_temporaryPath, m_path)
                       : sysio::renameNotReplacing(m_temporaryPath, m_path);
}

void OutputFile::wrote()
{
    // Written back in steps of this many bytes: few calls, and a file system
    // cache that never holds much of the file unwritten (steps of 8 MiB made
    // a million rows take a twentieth longer: each waited longer for the
    // disk, and more was left for the sync at the end).
    constexpr qint64 WriteBackStep = 4 * 1024 * 1024;
    const qint64 written = m_file.pos();
    if (isStandardOutput() || written - m_writtenBack < WriteBackStep)
        return;
    sysio::startWriteBack(m_file.handle(), m_writtenBack, written - m_writtenBack);
    m_writtenBack = written;
}

bool OutputFile::commit(QString *error)
{
    if (isStandardOutput())
        return true;
    const int fd = m_file.handle();
    if (sysio::syncData(fd) != 0) {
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
    temporaryfiles::remove(m_temporaryPath);
    m_done = true;
    return true;
}

} // namespace qivaro::batch
