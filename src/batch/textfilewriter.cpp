/*
 * Writes rows as encoded text: the cells, separators and line end of each row go into the
 * TextOutput buffer, endRow() writes out whole blocks, and finish() writes out the rest and
 * commits the file. The first failure is kept in m_error. From then on writable() is false, the
 * file is discarded, and every later write or finish returns false.
 */
#include "batch/textfilewriter.h"

#include "batch/failures.h"

#include <QRegularExpression>

namespace qivaro::batch {

TextFileWriter::TextFileWriter(std::unique_ptr<OutputFile> file, const WriterOptions &options)
    : m_file(std::move(file))
    , m_out(m_file->device(), options.encoding)
{
    // Columns are marked in a vector that grows to fit the largest index: {2, -1} gives [false,
    // false, true], and a negative index marks nothing.
    for (const int column : options.numberColumns) {
        if (column < 0)
            continue;
        if (column >= m_numberColumns.size())
            m_numberColumns.resize(column + 1);
        m_numberColumns[column] = true;
    }
}

bool TextFileWriter::write(const OutputRow &row)
{
    if (!writable())
        return false;
    const auto isNumberColumn = [this](qsizetype column) {
        return column < m_numberColumns.size() && m_numberColumns[column];
    };
    qsizetype column = 0;
    const auto cell = [&](QStringView text) {
        if (column > 0)
            out().appendBytes(separator());
        appendCell(text, isNumberColumn(column));
        ++column;
    };
    for (const Cell &each : row.cells)
        cell(each.displayed());
    // Short rows are padded with separators only: two cells and a width of 4 add the separators of
    // columns 2 and 3, and the tail then starts at column 4.
    for (; column < row.width; ++column) // empty cells up to the width
        if (column > 0)
            out().appendBytes(separator());
    for (const Cell &each : row.tail)
        cell(each.displayed());
    out().appendBytes(rowEnd());
    ++m_rowsWritten;
    // When the count of replaced characters has grown, the first row that had any is noted,
    // counting from 1 because m_rowsWritten was just raised.
    if (m_out.replacedCharacters() > m_notes.replacedCharacters) {
        if (m_notes.firstReplacedRow == 0)
            m_notes.firstReplacedRow = m_rowsWritten;
        m_notes.replacedCharacters = m_out.replacedCharacters();
    }
    return endRow();
}

// Each quote inside the cell is doubled, so a"b is written as "a""b", and mark goes right after
// the opening quote.
void TextFileWriter::appendQuoted(QStringView mark, QStringView cell)
{
    m_out.appendBytes("\"");
    m_out.append(mark);
    for (qsizetype from = 0;;) {
        const qsizetype quote = cell.indexOf(u'"', from);
        m_out.append(cell.sliced(from, (quote < 0 ? cell.size() : quote) - from));
        if (quote < 0)
            break;
        m_out.appendBytes("\"\"");
        from = quote + 1;
    }
    m_out.appendBytes("\"");
}

bool isFormulaLike(QStringView cell)
{
    qsizetype at = 0;
    // Leading tabs and CRs are skipped, but a sign after them makes the cell formula-like whatever
    // follows, since at > 0 below: "\t-5" is formula-like, while "-5" is not.
    while (at < cell.size() && (cell[at] == u'\t' || cell[at] == u'\r'))
        ++at;
    if (at == cell.size())
        return false;
    const char16_t first = cell[at].unicode();
    if (first != u'=' && first != u'+' && first != u'-' && first != u'@')
        return false;
    if (cell == u"-" || cell == u"+") // a dash for "none"
        return false;
    // A number with its sign, as a sheet shows it, is no formula: -5, +86,
    // -1,000.50, -¥20.00, -5 %.
    static const QRegularExpression plainNumber(
        QStringLiteral("^[+-][¥$€£]?[0-9][0-9,]*(\\.[0-9]+)?([Ee][+-]?[0-9]+)? ?%?$"));
    return at > 0 || !plainNumber.match(cell).hasMatch();
}

// Only the first error is kept; later ones are dropped.
bool TextFileWriter::fail()
{
    if (m_error.isEmpty())
        m_error = failure::writeFailed(m_file->displayPath());
    m_file->discard();
    return false;
}

bool TextFileWriter::endRow() { return m_out.writeFullBlock() || fail(); }

bool TextFileWriter::finish()
{
    if (!writable())
        return false;
    if (!m_out.flush())
        return fail();
    // commit may name its own failure in m_error; the generic failure is used only when it did
    // not.
    if (!m_file->commit(&m_error)) {
        if (m_error.isEmpty())
            m_error = failure::writeFailed(m_file->displayPath());
        return false;
    }
    return true;
}

} // namespace qivaro::batch
