/*
 * Shared writing for delimited text output such as CSV: a row becomes cells joined by the
 * subclass's separator and ended by its row end, each cell written by the subclass's appendCell.
 * Rows arrive either one at a time through write, which encodes into the writer's own output, or
 * as EncodedRows built apart from the writer by a TextRowEncoder calling the same appendRow into
 * its own buffer, whose bytes writeEncoded passes through. Both paths count rows and note
 * characters the encoding had to replace, with the first row affected. A write failure discards
 * the file; finish flushes and commits it.
 */
#include "batch/delimitedtextwriter.h"

#include "batch/failures.h"

#include <algorithm>


namespace qivaro::batch {

namespace {
// Rows a text file writer encodes away from it, for it to write.
class TextRowEncoder final : public RowEncoder {
public:
    // The writer must outlive the encoder; the encoder calls only its const appendRow.
    TextRowEncoder(const DelimitedTextWriter &writer, OutputEncoding encoding)
        : m_writer(writer)
        , m_encoding(encoding)
        , m_out(encoding)
    {
    }

    OutputEncoding encoding() const override { return m_encoding; }

    void encode(const RowParts &row) override
    {
        // Replacements are counted as a before-and-after difference around one row, so the row
        // that replaced any character is known; firstReplacedRow counts from 1 within this batch,
        // 0 meaning none yet.
        const qint64 before = m_out.replacedCharacters();
        m_writer.appendRow(row, m_out);
        ++m_rows.rows;
        if (m_out.replacedCharacters() > before) {
            if (m_rows.notes.firstReplacedRow == 0)
                m_rows.notes.firstReplacedRow = m_rows.rows;
            m_rows.notes.replacedCharacters += m_out.replacedCharacters() - before;
        }
    }

    EncodedRows take() override
    {
        // take hands over the rows and their bytes and starts a fresh batch, whose row numbers
        // again start from 1.
        EncodedRows rows = std::exchange(m_rows, EncodedRows());
        rows.bytes = m_out.take();
        return rows;
    }

private:
    const DelimitedTextWriter &m_writer;
    OutputEncoding m_encoding;
    EncodedOutput m_out;
    EncodedRows m_rows;
};
} // namespace

DelimitedTextWriter::DelimitedTextWriter(std::unique_ptr<OutputFile> file, const WriterOptions &options)
    : m_file(std::move(file))
    , m_encoding(options.encoding)
    , m_out(m_file->device(), options.encoding)
{
    // Negative columns are skipped, and the flags grow to the largest column, e.g. columns {2}
    // give [false, false, true].
    for (const int column : options.numberColumns) {
        if (column < 0)
            continue;
        if (column >= m_numberColumns.size())
            m_numberColumns.resize(column + 1);
        m_numberColumns[column] = true;
    }
}

void DelimitedTextWriter::appendRow(const RowParts &row, EncodedOutput &out) const
{
    const auto isNumberColumn = [this](qsizetype column) {
        return column < m_numberColumns.size() && m_numberColumns[column];
    };
    const char between = separator();
    qsizetype column = 0;
    // The separator goes before every cell but the first, so a row of n cells has n-1 separators.
    const auto next = [&] {
        if (column++ > 0)
            out.appendBytes(QByteArrayView(&between, 1));
    };
    const auto cell = [&](const TextCell &text) {
        // The number-column test is read before next advances column, so it applies to this cell's
        // own index.
        const bool numberColumn = isNumberColumn(column);
        next();
        appendCell(text, numberColumn, out);
    };
    for (const Cell &each : row.cells)
        cell({each.displayed()});
    // Short rows are padded with empty cells up to row.width, so the texts that follow always
    // start in the same column.
    while (column < row.width) // empty cells up to the width
        next();
    for (const TextCell &text : row.texts) {
        // A text marked asIs outside a number column is handed to appendAfter with the separator
        // and whether it is the first cell; every other text goes through appendCell, which can
        // mark it.
        if (text.asIs && !isNumberColumn(column)) {
            out.appendAfter(between, column++ == 0, text);
        } else {
            cell(text);
        }
    }
    for (const Cell &each : row.after)
        cell({each.displayed()});
    out.appendBytes(rowEnd());
}

bool DelimitedTextWriter::write(const OutputRow &row)
{
    if (!writable())
        return false;
    // The row is noted as row 1 before m_rowsWritten is incremented, so noteReplaced records it as
    // m_rowsWritten + 1, e.g. the fifth row after four written.
    const qint64 before = m_out.replacedCharacters();
    appendRow(RowParts::of(row), m_out);
    noteReplaced(m_out.replacedCharacters() - before, 1);
    ++m_rowsWritten;
    // When the write fails, fail records the error and discards the file.
    if (!m_out.writeFullBlock())
        return fail();
    m_file->wrote();
    return true;
}

std::unique_ptr<RowEncoder> DelimitedTextWriter::newEncoder() const
{
    return std::make_unique<TextRowEncoder>(*this, m_encoding);
}

bool DelimitedTextWriter::writeEncoded(const EncodedRows &rows)
{
    if (!writable())
        return false;
    // The batch's firstReplacedRow is relative to the batch, so it is added to m_rowsWritten
    // before the batch's rows are counted, e.g. 100 rows written and a first replacement in the
    // batch's row 3 gives row 103.
    noteReplaced(rows.notes.replacedCharacters, rows.notes.firstReplacedRow);
    m_rowsWritten += rows.rows;
    if (!m_out.writeThrough(rows.bytes))
        return fail();
    m_file->wrote();
    return true;
}

// Only the first replaced row is kept, and later ones only add to the count; a count of 0 changes
// nothing.
void DelimitedTextWriter::noteReplaced(qint64 count, qint64 row)
{
    if (count == 0)
        return;
    if (m_notes.firstReplacedRow == 0)
        m_notes.firstReplacedRow = m_rowsWritten + row;
    m_notes.replacedCharacters += count;
}

void DelimitedTextWriter::appendQuoted(QByteArrayView mark, QStringView cell, EncodedOutput &out)
{
    // The mark goes inside the quotes, right after the opening one, so it becomes part of the
    // cell's text.
    out.appendBytes("\"");
    out.appendBytes(mark);
    // Each quotation mark in the cell is written twice and the text between as it is, e.g. a"b
    // becomes "a""b".
    for (qsizetype from = 0;;) {
        const qsizetype quote = cell.indexOf(u'"', from);
        out.append(cell.sliced(from, (quote < 0 ? cell.size() : quote) - from));
        if (quote < 0)
            break;
        out.appendBytes("\"\"");
        from = quote + 1;
    }
    out.appendBytes("\"");
}

namespace {
bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Whether cell is a number with its sign, as a sheet shows it: -5, +86,
// -1,000.50, -¥20.00, -1.5E+3, -5 %. That is a sign, a currency sign or
// none, a digit, digits and commas, decimals, an exponent, a space and a
// per cent sign, each but the first digit optional; a line feed may end it.
// Written out rather than as a regular expression: this runs for every cell
// on the judging threads, and Qt's expressions keep a stack per thread that
// the MinGW runtime does not always free safely when a thread ends.
bool isSignedNumber(QStringView cell)
{
    const qsizetype size = cell.size();
    qsizetype at = 0;
    const auto digits = [&] {
        while (at < size && isDigit(cell[at]))
            ++at;
    };
    // A sign is required; isFormulaLike calls this only for cells starting with =, +, - or @, and
    // those starting with = or @ fail here.
    if (size == 0 || (cell[0] != u'+' && cell[0] != u'-'))
        return false;
    ++at;
    if (at < size && (cell[at] == u'\u00A5' || cell[at] == u'$' || cell[at] == u'\u20AC' || cell[at] == u'\u00A3'))
        ++at;
    if (at == size || !isDigit(cell[at]))
        return false;
    // Commas are accepted anywhere after the first digit, e.g. -1,000.50 scans -, then 1,000, then
    // .50.
    while (at < size && (isDigit(cell[at]) || cell[at] == u','))
        ++at;
    // A decimal point needs a digit after it, so -5. is rejected.
    if (at < size && cell[at] == u'.') {
        if (++at == size || !isDigit(cell[at]))
            return false;
        digits();
    }
    if (at < size && (cell[at] == u'E' || cell[at] == u'e')) {
        ++at;
        if (at < size && (cell[at] == u'+' || cell[at] == u'-'))
            ++at;
        if (at == size || !isDigit(cell[at]))
            return false;
        digits();
    }
    if (at < size && cell[at] == u' ')
        ++at;
    if (at < size && cell[at] == u'%')
        ++at;
    // Anything left over fails, except one final line feed, e.g. "-5 %\n" passes.
    return at == size || (at == size - 1 && cell[at] == u'\n');
}
} // namespace

bool writtenAsIs(QStringView cell)
{
    // A cell is written as it is only when it is not formula-like and holds no comma, quotation
    // mark, tab, CR or LF.
    const auto special = [](QChar c) { return c == u',' || c == u'"' || c == u'\t' || c == u'\r' || c == u'\n'; };
    return !isFormulaLike(cell) && std::none_of(cell.begin(), cell.end(), special);
}

bool isFormulaLike(QStringView cell)
{
    qsizetype at = 0;
    // Leading tabs and CRs are skipped, so "\t=1" still counts as formula-like.
    while (at < cell.size() && (cell[at] == u'\t' || cell[at] == u'\r'))
        ++at;
    if (at == cell.size())
        return false;
    const char16_t first = cell[at].unicode();
    if (first != u'=' && first != u'+' && first != u'-' && first != u'@')
        return false;
    // A lone sign stands for "none" and is left unmarked.
    if (cell == u"-" || cell == u"+") // a dash for "none"
        return false;
    // A number with its sign, as a sheet shows it, is no formula.
    return at > 0 || !isSignedNumber(cell);
}

bool DelimitedTextWriter::fail()
{
    // Only the first error is kept, so a later failure does not hide the first cause.
    if (m_error.isEmpty())
        m_error = failure::writeFailed(m_file->displayPath());
    m_file->discard();
    return false;
}

bool DelimitedTextWriter::finish()
{
    // A writer that already failed returns false without touching the file again.
    if (!writable())
        return false;
    if (!m_out.flush())
        return fail();
    // commit may set its own error; when it fails without one, a general write failure is
    // recorded.
    if (!m_file->commit(&m_error)) {
        if (m_error.isEmpty())
            m_error = failure::writeFailed(m_file->displayPath());
        return false;
    }
    return true;
}

} // namespace qivaro::batch
