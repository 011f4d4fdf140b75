/*
 * Reads an input file block by block and settles its encoding: the given one, else a byte order
 * mark, else detection from its head. UTF-16 is turned into UTF-8, and any block holding a NUL is
 * rejected. Cells are widened as ASCII and go through the CellDecoder only when a byte beyond
 * ASCII appears.
 */
#include "batch/textinput.h"

#include "batch/asciirun.h"
#include "batch/cellhygiene.h"
#include "batch/encodingdetection.h"
#include "batch/failures.h"

#include <algorithm>

namespace qivaro::batch {

namespace {
std::optional<TextEncoding> encodingOf(QByteArrayView head, std::optional<TextEncoding> given)
{
    if (given)
        return given;
    if (const auto mark = byteOrderMark(head))
        return mark->first;
    return detectEncoding(head);
}

QStringDecoder utf16Decoder(std::optional<TextEncoding> encoding)
{
    if (encoding == TextEncoding::Utf16Le)
        return QStringDecoder(QStringDecoder::Utf16LE);
    if (encoding == TextEncoding::Utf16Be)
        return QStringDecoder(QStringDecoder::Utf16BE);
    return {};
}

// What the cells' bytes are once a block has been read.
std::optional<TextEncoding> cellEncoding(std::optional<TextEncoding> encoding)
{
    // UTF-16 blocks reach the cell decoder already turned into UTF-8. Any other encoding, or none,
    // passes on as it is.
    if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be)
        return TextEncoding::Utf8;
    return encoding;
}
} // namespace

TextInput::TextInput(std::unique_ptr<InputFile> file, std::optional<TextEncoding> encoding)
    : m_file(std::move(file))
    , m_encoding(encodingOf(m_file->head(), encoding))
    , m_utf16(utf16Decoder(m_encoding))
    , m_decoder(cellEncoding(m_encoding))
{
}

TextEncoding TextInput::encoding() const
{
    // The file's known encoding comes first, then what the cell decoder has settled, then UTF-8,
    // which reads every all-ASCII input alike.
    return m_encoding.value_or(m_decoder.encoding().value_or(TextEncoding::Utf8));
}

bool TextInput::next(QByteArrayView *block)
{
    while (m_error.isEmpty()) {
        // A failed read, a NUL or bad UTF-16 sets m_error and ends the loop. An empty block is the
        // end of the input.
        if (!m_file->read(m_block)) {
            m_error = m_file->error();
        } else if (m_block.isEmpty()) {
            if (isUtf16() && m_utf16.hasError())
                m_error = failure::notATable(); // cut off inside a character
            break;
        } else if (isUtf16()) {
            const QString text = m_utf16.decode(m_block);
            if (text.contains(QChar(0)) || m_utf16.hasError()) {
                m_error = failure::notATable();
            } else {
                // The UTF-8 is kept in m_block, so the view given back stays valid until the next
                // call.
                m_block = text.toUtf8();
                *block = m_decoder.examine(m_block);
                // A block that held only a byte order mark yields nothing, and the next block is
                // read.
                if (!block->isEmpty())
                    return true;
            }
        } else if (m_block.contains('\0')) {
            m_error = failure::notATable();
        } else {
            *block = m_decoder.examine(m_block);
            if (!block->isEmpty()) // more than a byte order mark
                return true;
        }
    }
    return false;
}

void TextInput::addCell(QByteArrayView bytes, RowChunk &chunk)
{
    // ASCII reads the same in every encoding a cell can be in here: widened
    // as it is checked, and decoded after all at the first other byte.
    char16_t *const ascii = chunk.textRoom(bytes.size());
    const char16_t *text = ascii;
    // widenAscii stops at the first byte beyond ASCII, so a size short of the byte count means the
    // whole cell is decoded again.
    qsizetype size = widenAscii(bytes.data(), bytes.size(), ascii);
    if (size < bytes.size()) {
        const QString decoded = m_decoder.decode(bytes);
        char16_t *const room = chunk.textRoom(decoded.size()); // any room before may have moved
        std::copy_n(decoded.utf16(), decoded.size(), room);
        text = room;
        size = decoded.size();
    }
    chunk.addCell(size, isExponentForm(QStringView(text, size)));
}

Cell TextInput::cell(QByteArrayView bytes)
{
    // The cell is built in a sealed one-row chunk, so it can be taken out on its own.
    RowChunk one;
    addCell(bytes, one);
    one.endRow();
    one.seal();
    return ownedRow(one.row(0)).front();
}

QByteArray headForDelimiters(QByteArrayView head)
{
    // With no mark, or with the UTF-8 one, the bytes are returned as they are, mark included. A
    // UTF-16 head is decoded and re-encoded as UTF-8.
    const auto mark = byteOrderMark(head);
    if (!mark || mark->first == TextEncoding::Utf8)
        return head.toByteArray();
    QStringDecoder decoder = utf16Decoder(mark->first);
    return QString(decoder.decode(head)).toUtf8();
}

} // namespace qivaro::batch
