// Fuzz harness: the settings file holds arbitrary bytes; the stored value is
// read and written back, as the picture chooser would store it again.
//
// Input: the settings file's bytes.
//
// Properties:
// - reading leaves the file as it was, and reads a text exactly when a
//   type-8 value with all its bytes starts at byte position 64;
// - writing back either fails and leaves the file as it was, or stores the
//   text so that it reads back the same, with the bytes before position 64
//   and after the new value untouched and the file never shortened.

#include "propertycheck.h"
#include "harnessfolder.h"

#include "common/gb18030.h"
#include "common/storedtext.h"
#include "settings/settings.h"

#include <QtEndian>

#include <cstdint>

using namespace qivaro;

namespace {
constexpr qsizetype ValueAt = settings::BackgroundOffset;

// The text at byte position 64, told from the bytes alone.
std::optional<QByteArray> textAtValue(const QByteArray &bytes)
{
    if (bytes.size() < ValueAt + 4)
        return std::nullopt;
    const quint16 type = qFromLittleEndian<quint16>(bytes.constData() + ValueAt);
    const quint16 count = qFromLittleEndian<quint16>(bytes.constData() + ValueAt + 2);
    if (type != 8 || ValueAt + 4 + count > bytes.size())
        return std::nullopt;
    return bytes.mid(ValueAt + 4, count);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray before(reinterpret_cast<const char *>(data), qsizetype(size));
    const WorkFolder &folder = harnessFolder();
    settings::createSettingsDirectory();
    folder.write(settings::SettingsFile, before);

    const settings::StoredBackground stored = settings::readBackground();
    checkProperty(folder.read(settings::SettingsFile) == before, "reading leaves the file as it was");
    const std::optional<QByteArray> text = textAtValue(before);
    checkProperty(stored.isText == text.has_value(), "a text is read exactly when one is stored");
    checkProperty(stored.text == (text ? fromGb18030(*text) : QString()), "the text read is the one stored",
                  stored.text);

    const bool written = settings::writeBackground(stored.text);
    const QByteArray after = folder.read(settings::SettingsFile);
    if (!written) {
        checkProperty(after == before, "a failed write leaves the file as it was");
        return 0;
    }
    const settings::StoredBackground again = settings::readBackground();
    checkProperty(again.isText && again.text == stored.text, "the text written reads back the same",
                  again.text);
    const QByteArray value = storedtext::writeText(toGb18030(stored.text));
    const QByteArray zeroFilled = before + QByteArray(qMax<qsizetype>(0, ValueAt - before.size()), '\0');
    checkProperty(after.size() >= before.size(), "writing never shortens the file");
    checkProperty(after.left(ValueAt) == zeroFilled.left(ValueAt), "bytes before position 64 stay");
    checkProperty(after.mid(ValueAt, value.size()) == value, "the value stands at position 64");
    checkProperty(after.mid(ValueAt + value.size()) == before.mid(ValueAt + value.size()),
                  "bytes after the value stay");
    return 0;
}
