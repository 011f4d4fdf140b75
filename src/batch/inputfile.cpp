/*
 * Opens a path or standard input, refuses folders and anything but regular files, and reads the
 * first block at once. read() then hands that head back first and later blocks after it, while
 * readAll() gathers everything up to a limit. progress() compares the bytes handed out with the
 * size fstat gave, which is zero when unknown.
 */
#include "batch/inputfile.h"

#include "batch/failures.h"
#include "common/sysio.h"

#include <cerrno>

namespace qivaro::batch {

std::unique_ptr<InputFile> InputFile::open(const QString &path, QString *error)
{
    int fd;
    qint64 size = 0;
    if (!isStandardStream(path)) {
        // O_NONBLOCK: opening a FIFO with no writer, or a device, would wait.
        fd = sysio::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            if (errno == EISDIR) // where a folder cannot be opened as a file
                *error = failure::inputIsFolder(path);
            else
                *error = errno == ENOENT ? failure::inputMissing(path) : failure::unreadable(path);
            return nullptr;
        }
        struct stat status;
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            // A folder is named as such; devices, FIFOs and sockets are reported as not a file.
            const bool folder = S_ISDIR(status.st_mode);
            ::close(fd);
            *error = folder ? failure::inputIsFolder(path) : failure::inputNotAFile(path);
            return nullptr;
        }
        size = status.st_size;
    } else {
        fd = sysio::standardInput();
        struct stat status;
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
            size = status.st_size; // redirected from a file
    }
    std::unique_ptr<InputFile> input(new InputFile(path, fd, size));
    // Reading the head here makes an unreadable input fail in open() itself, before any row is
    // read.
    if (!input->fill(input->m_head, BlockSize)) {
        *error = input->m_error;
        return nullptr;
    }
    return input;
}

InputFile::InputFile(const QString &path, int fd, qint64 size)
    : m_path(path)
    , m_fd(fd)
    , m_size(size)
{
}

InputFile::~InputFile()
{
    // Standard input (descriptor 0) is never closed, and neither is -1, which is left after
    // releaseDescriptor().
    if (m_fd > STDIN_FILENO)
        ::close(m_fd);
}

QString InputFile::displayPath() const
{
    return isStandardInput() ? QStringLiteral("标准输入") : m_path;
}

// Reads until block holds size bytes or the input ends.
bool InputFile::fill(QByteArray &block, qsizetype size)
{
    block.resize(size);
    qsizetype filled = 0;
    while (filled < size) {
        const ssize_t got = ::read(m_fd, block.data() + filled, size_t(size - filled));
        // End of input: the block is cut to what was filled, so an empty block from read() means
        // the input has ended.
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) { // standard input left non-blocking by whoever started us
                sysio::waitReadable(m_fd);
                continue;
            }
            m_error = failure::unreadable(displayPath());
            block.clear();
            return false;
        }
        filled += got;
    }
    block.resize(filled);
    return true;
}

bool InputFile::read(QByteArray &block)
{
    if (!m_headTaken) {
        m_headTaken = true;
        block = std::exchange(m_head, QByteArray());
    } else if (!fill(block, BlockSize)) {
        return false;
    }
    m_read += block.size();
    return true;
}

bool InputFile::readAll(QByteArray &bytes, qint64 limit)
{
    bytes = m_head;
    QByteArray block;
    do {
        if (!fill(block, BlockSize))
            return false;
        // The limit is checked before appending, so bytes never grows past it.
        if (bytes.size() + block.size() > limit) {
            m_error = failure::workbookTooLarge();
            return false;
        }
        bytes += block;
    } while (!block.isEmpty());
    // bytes starts from m_head, so readAll() counts on nothing having been taken by read() before
    // it.
    m_headTaken = true;
    m_read = bytes.size();
    return true;
}

int InputFile::releaseDescriptor()
{
    ::lseek(m_fd, 0, SEEK_SET);
    // After rewinding, the new owner reads from the first byte, head included, and -1 keeps the
    // destructor from closing it.
    return std::exchange(m_fd, -1);
}

double InputFile::progress() const
{
    // For example, 1 MB read of 4 MB gives 0.25; an input of unknown size (a pipe) stays at 0.
    return m_size > 0 ? qMin(1.0, double(m_read) / double(m_size)) : 0.0;
}

} // namespace qivaro::batch
