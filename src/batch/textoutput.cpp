#include "batch/textoutput.h"

#include <cstring>

namespace qivaro::batch {

namespace {
constexpr qsizetype BlockSize = 64 * 1024;
} // namespace

TextOutput::TextOutput(QIODevice &device, OutputEncoding encoding)
    : m_device(device)
    , m_encoder(encoding == OutputEncoding::Utf8 ? QStringEncoder(QStringEncoder::Utf8) : QStringEncoder("GB18030"))
    , m_gbk(encoding == OutputEncoding::Gbk)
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
        char *const encoded = out + at;
        out = m_encoder.appendToBuffer(encoded, text.sliced(at));
        if (m_gbk)
            out = replaceFourByteCharacters(encoded, out);
        m_encoder.resetState(); // a lone surrogate at the end joins nothing that follows
        m_used = out - m_buffer.data();
    } else {
        m_used += at;
    }
}

// GB18030's four-byte characters are those GBK lacks: a lead byte from 0x81
// to 0xFE followed by a digit. Each becomes "?"; returns the new end.
char *TextOutput::replaceFourByteCharacters(char *from, char *end)
{
    char *to = from;
    for (char *at = from; at < end;) {
        const uchar lead = uchar(*at);
        if (lead < 0x80) {
            *to++ = *at++;
        } else if (at + 3 < end && uchar(at[1]) >= 0x30 && uchar(at[1]) <= 0x39) {
            *to++ = '?';
            at += 4;
            ++m_replaced;
        } else {
            *to++ = *at++;
            if (at < end)
                *to++ = *at++;
        }
    }
    return to;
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
