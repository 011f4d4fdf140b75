#include "batch/textoutput.h"

#include <cstring>

namespace qivaro::batch {

namespace {
constexpr qsizetype BlockSize = 64 * 1024;
} // namespace

TextOutput::TextOutput(QIODevice &device, TextEncoding encoding)
    : m_device(device)
    , m_encoder(encoding == TextEncoding::Utf8 ? QStringEncoder(QStringEncoder::Utf8) : QStringEncoder("GB18030"))
{
    m_buffer.resize(2 * BlockSize);
}

char *TextOutput::room(qsizetype bytes)
{
    if (m_used + bytes > m_buffer.size())
        m_buffer.resize(qMax(2 * m_buffer.size(), m_used + bytes));
    return m_buffer.data() + m_used;
}

void TextOutput::append(QStringView text)
{
    char *out = room(m_encoder.requiredSpace(text.size()));
    // Most cells are ASCII: digits, letters, punctuation.
    qsizetype at = 0;
    for (; at < text.size() && text[at].unicode() < 0x80; ++at)
        out[at] = char(text[at].unicode());
    if (at < text.size()) {
        out = m_encoder.appendToBuffer(out + at, text.sliced(at));
        m_encoder.resetState(); // a lone surrogate at the end joins nothing that follows
        m_used = out - m_buffer.data();
    } else {
        m_used += at;
    }
}

void TextOutput::appendBytes(QByteArrayView bytes)
{
    std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
    m_used += bytes.size();
}

bool TextOutput::writeFullBlock() { return m_used < BlockSize || flush(); }

bool TextOutput::flush()
{
    const qsizetype used = std::exchange(m_used, 0);
    return m_device.write(m_buffer.constData(), used) == used;
}

} // namespace qivaro::batch
