#include "batch/encodedoutput.h"

#include "batch/asciirun.h"

#include <cstring>

namespace qivaro::batch {

namespace {
// Output leaves in blocks this large: few write calls, little memory.
constexpr qsizetype BlockSize = 1024 * 1024;

bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// UTF-8 of the characters of text up to its first surrogate, written at out;
// how many characters were written. Every other character of the basic plane
// takes one to three bytes, as any UTF-8 encoder writes it.
qsizetype appendUtf8(QStringView text, char *&out)
{
    const char16_t *const units = text.utf16();
    qsizetype at = 0;
    while (at < text.size()) {
        const char16_t c = units[at];
        if (c < 0x80) { // ASCII in runs: the digits of a number
            const qsizetype ascii = narrowAscii(units + at, text.size() - at, out);
            out += ascii;
            at += ascii;
            continue;
        }
        if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            break;
        }
        ++at;
    }
    return at;
}
} // namespace

EncodedOutput::EncodedOutput(QIODevice &device, OutputEncoding encoding)
    : EncodedOutput(encoding)
{
    m_device = &device;
    resizeBuffer(2 * BlockSize);
}

EncodedOutput::EncodedOutput(OutputEncoding encoding)
    : m_device(nullptr)
    , m_encoder(encoding == OutputEncoding::Utf8 ? QStringEncoder(QStringEncoder::Utf8) : QStringEncoder("GB18030"))
    , m_utf8(encoding == OutputEncoding::Utf8)
    , m_gbk(encoding == OutputEncoding::Gbk)
{
}

void EncodedOutput::grow(qsizetype bytes)
{
    resizeBuffer(qMax(2 * m_capacity, m_used + bytes));
}

void EncodedOutput::resizeBuffer(qsizetype bytes)
{
    m_buffer.resize(bytes);
    m_data = m_buffer.data();
    m_capacity = m_buffer.size();
}

void EncodedOutput::append(QStringView text)
{
    if (text.isEmpty())
        return;
    // UTF-8 takes at most three bytes a UTF-16 unit (four for a pair).
    char *out = room(m_utf8 ? 3 * text.size() : m_encoder.requiredSpace(text.size()));
    char *const start = out;
    // Most cells are ASCII (digits, letters, punctuation) or, in UTF-8, Chinese
    // of the basic plane: written here directly. Only what follows a surrogate
    // (UTF-8), or the first character that is not ASCII (GBK and GB18030),
    // goes through the encoder.
    qsizetype at = 0;
    if (m_utf8) {
        at = appendUtf8(text, out);
    } else {
        at = narrowAscii(text.utf16(), text.size(), out);
        out += at;
    }
    if (at < text.size()) {
        char *const encoded = out;
        out = m_encoder.appendToBuffer(encoded, text.sliced(at));
        if (m_gbk)
            out = replaceFourByteCharacters(encoded, out);
        m_encoder.resetState(); // a lone surrogate at the end joins nothing that follows
    }
    m_used += out - start;
}

void EncodedOutput::appendEncoded(const TextCell &cell)
{
    const QByteArrayView bytes = cell.bytes;
    if (bytes.isEmpty()) {
        append(cell.text);
    } else {
        char *const out = room(bytes.size());
        std::memcpy(out, bytes.data(), size_t(bytes.size()));
        m_used += replaceFourByteCharacters(out, out + bytes.size()) - out;
    }
}

// GB18030's four-byte characters are those GBK lacks: a lead byte from 0x81
// to 0xFE followed by a digit. Each becomes "?"; returns the new end.
char *EncodedOutput::replaceFourByteCharacters(char *from, char *end)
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

bool EncodedOutput::writeFullBlock() { return m_used < BlockSize || flush(); }

bool EncodedOutput::flush()
{
    const qsizetype used = std::exchange(m_used, 0);
    return m_device->write(m_buffer.constData(), used) == used;
}

bool EncodedOutput::writeThrough(QByteArrayView bytes)
{
    return flush() && m_device->write(bytes.data(), bytes.size()) == bytes.size();
}

QByteArray EncodedOutput::take()
{
    QByteArray text = std::exchange(m_buffer, QByteArray());
    resizeBuffer(text.size()); // the next text is likely as long
    text.truncate(std::exchange(m_used, 0));
    return text;
}

} // namespace qivaro::batch
