/*
 * Splits the input's blocks into lines. A line inside one block is a view into that block, while a
 * line that spans blocks is gathered in m_partLine, which is cleared on the call after it was
 * given. Each line becomes a row of a single cell. The reported encoding is refreshed line by
 * line, because it may settle only later in the input.
 */
#include "batch/textreader.h"

#include "batch/failures.h"

#include <algorithm>

namespace qivaro::batch {

TextReader::TextReader(std::unique_ptr<InputFile> file, std::optional<TextEncoding> encoding)
    : m_input(std::move(file), encoding)
{
    m_description.encoding = m_input.encoding();
}

bool TextReader::nextLine(QByteArrayView *line)
{
    if (std::exchange(m_partLineGiven, false))
        m_partLine.clear();
    while (m_error.isEmpty()) {
        // An LF right after a CR is part of the same line end, even when a block boundary falls
        // between them: "a\r\nb" gives "a", then "b".
        if (m_afterCr && !m_rest.isEmpty()) {
            if (m_rest.front() == '\n')
                m_rest = m_rest.sliced(1);
            m_afterCr = false;
        }
        const auto end = std::find_if(m_rest.begin(), m_rest.end(),
                                      [](char c) { return c == '\n' || c == '\r'; });
        if (end != m_rest.end()) {
            *line = m_rest.first(end - m_rest.begin());
            m_afterCr = *end == '\r';
            m_rest = m_rest.sliced(line->size() + 1);
            if (!m_partLine.isEmpty()) {
                m_partLine += *line;
                *line = m_partLine;
                m_partLineGiven = true;
            }
            return true;
        }
        m_partLine += m_rest;
        m_rest = {};
        // A line with no end that grows past MaxRowBytes fails instead of growing without bound.
        if (m_partLine.size() > MaxRowBytes) {
            m_error = failure::rowTooLong();
        } else if (!m_input.next(&m_rest)) {
            if (!m_input.error().isEmpty() || m_partLine.isEmpty())
                return false;
            *line = m_partLine; // the last line, with no end
            m_partLineGiven = true;
            return true;
        }
    }
    return false;
}

bool TextReader::next(Row &row)
{
    QByteArrayView line;
    if (!nextLine(&line))
        return false;
    m_description.encoding = m_input.encoding();
    row.resize(1);
    row[0] = m_input.cell(line);
    return true;
}

bool TextReader::nextRows(RowChunk &chunk)
{
    chunk.clear();
    QByteArrayView line;
    // Stops at RowChunk::Rows lines or at the end of the input; the chunk is sealed either way.
    while (chunk.size() < RowChunk::Rows && nextLine(&line)) {
        m_description.encoding = m_input.encoding();
        m_input.addCell(line, chunk);
        chunk.endRow();
    }
    chunk.seal();
    return !chunk.isEmpty();
}

} // namespace qivaro::batch
