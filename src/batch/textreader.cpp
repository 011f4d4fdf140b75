#include "batch/textreader.h"

#include "batch/failures.h"

#include <algorithm>

namespace qivaro::batch {

TextReader::TextReader(std::unique_ptr<InputFile> file, std::optional<TextEncoding> encoding)
    : m_input(std::move(file), encoding)
{
    m_description.encoding = m_input.encoding();
}

void TextReader::fill(Row &row, QByteArrayView line)
{
    m_description.encoding = m_input.encoding();
    row.resize(1);
    row[0] = m_input.cell(line);
}

bool TextReader::next(Row &row)
{
    while (m_error.isEmpty()) {
        if (m_afterCr && !m_rest.isEmpty()) {
            if (m_rest.front() == '\n')
                m_rest = m_rest.sliced(1);
            m_afterCr = false;
        }
        const auto end = std::find_if(m_rest.begin(), m_rest.end(),
                                      [](char c) { return c == '\n' || c == '\r'; });
        if (end != m_rest.end()) {
            const QByteArrayView line = m_rest.first(end - m_rest.begin());
            m_afterCr = *end == '\r';
            m_rest = m_rest.sliced(line.size() + 1);
            if (m_partLine.isEmpty()) {
                fill(row, line);
            } else {
                m_partLine += line;
                fill(row, m_partLine);
                m_partLine.clear();
            }
            return true;
        }
        m_partLine += m_rest;
        m_rest = {};
        if (m_partLine.size() > MaxRowBytes) {
            m_error = failure::rowTooLong();
        } else if (!m_input.next(&m_rest)) {
            if (!m_input.error().isEmpty() || m_partLine.isEmpty())
                return false;
            fill(row, m_partLine); // the last line, with no end
            m_partLine.clear();
            return true;
        }
    }
    return false;
}

} // namespace qivaro::batch
