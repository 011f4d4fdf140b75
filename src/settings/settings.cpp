#include "settings/settings.h"

#include "common/gb18030.h"
#include "common/storedtext.h"
#include "common/workdir.h"

#include <QDir>
#include <QFile>

namespace qivaro::settings {

namespace {
// The most a stored text value can take: its header and 65535 text bytes.
constexpr qint64 MaxValueSize = storedtext::HeaderSize + 0xFFFF;

// Opens the settings file for byte access, creating it empty when absent. A
// file that may only be read (or a folder where it cannot be created) is
// still read where possible.
bool openForReading(QFile &file)
{
    return file.open(QIODevice::ReadWrite) || file.open(QIODevice::ReadOnly);
}
} // namespace

bool createSettingsDirectory()
{
    return QDir().mkpath(workFilePath(SettingsDirectory));
}

StoredBackground readBackground()
{
    QFile file(workFilePath(SettingsFile));
    if (!openForReading(file))
        return {};
    const qint64 available = file.size() - BackgroundOffset;
    if (available <= 0 || !file.seek(BackgroundOffset))
        return {};
    const QByteArray bytes = file.read(qMin(available, MaxValueSize));
    const storedtext::Value value = storedtext::read(bytes);
    if (value.kind != storedtext::Kind::Text)
        return {};
    return {true, fromGb18030(value.bytes)};
}

bool writeBackground(const QString &text)
{
    // GB18030 holds every character, so a path that code page 936 cannot
    // spell still names the same file when it is read back.
    const QByteArray textBytes = toGb18030(text);
    if (textBytes.size() > 0xFFFF)
        return false; // a cut-off path would name some other file
    const QByteArray value = storedtext::writeText(textBytes);

    QFile file(workFilePath(SettingsFile));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    // A new or short file is first extended with zeros up to the value.
    if (file.size() < BackgroundOffset && !file.resize(BackgroundOffset))
        return false;
    return file.seek(BackgroundOffset) && file.write(value) == value.size();
}

} // namespace qivaro::settings
