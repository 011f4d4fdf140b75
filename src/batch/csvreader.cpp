#include "batch/csvreader.h"

#include "batch/failures.h"

namespace qivaro::batch {

namespace {
// libcsv trims spaces and tabs around unquoted cells unless told that no
// character is a space; cells are kept as they were.
int noSpaces(unsigned char) { return 0; }
} // namespace

CsvReader::CsvReader(std::unique_ptr<InputFile> file, std::optional<TextEncoding> encoding, Delimiter delimiter)
    : m_input(std::move(file), encoding)
{
    // Every line end is reported, so that empty lines are rows too.
    csv_init(&m_parser, CSV_REPALL_NL);
    csv_set_space_func(&m_parser, noSpaces);
    csv_set_delim(&m_parser, char(delimiter));
    m_description.delimiter = delimiter;
    m_description.encoding = m_input.encoding();
}

CsvReader::~CsvReader() { csv_free(&m_parser); }

void CsvReader::endOfCell(void *bytes, size_t size, void *reader)
{
    auto *self = static_cast<CsvReader *>(reader);
    if (size == 0) {
        ++self->m_emptyCells; // added only when a cell with text follows
        return;
    }
    Row &row = self->rowInProgress();
    row.resize(row.size() + std::exchange(self->m_emptyCells, 0));
    const QByteArrayView cell(static_cast<const char *>(bytes), qsizetype(size));
    row.append(self->m_input.cell(cell));
    self->m_textBytes += qsizetype(size);
    self->m_rowBytes = qsizetype(row.size() * sizeof(Cell)) + self->m_textBytes;
}

void CsvReader::endOfRow(int terminator, void *reader)
{
    auto *self = static_cast<CsvReader *>(reader);
    const bool secondHalfOfCrLf =
        terminator == '\n' && self->m_lastTerminator == '\r' && self->rowInProgress().isEmpty();
    self->m_lastTerminator = terminator;
    self->m_emptyCells = 0;
    if (secondHalfOfCrLf)
        return;
    ++self->m_parsed;
    if (self->m_parsed == self->m_rows.size())
        self->m_rows.emplaceBack();
    else
        self->rowInProgress().clear();
    self->m_rowBytes = 0;
    self->m_textBytes = 0;
}

void CsvReader::parseNextBlock()
{
    // Keep the row in progress, at the front.
    m_rows[0].swap(rowInProgress());
    m_taken = m_parsed = 0;
    QByteArrayView block;
    const bool read = m_input.next(&block);
    m_description.encoding = m_input.encoding();
    if (!read) {
        m_atEnd = true;
        if (m_input.error().isEmpty())
            csv_fini(&m_parser, endOfCell, endOfRow, this);
        return;
    }
    if (csv_parse(&m_parser, block.data(), size_t(block.size()), endOfCell, endOfRow, this)
        != size_t(block.size())) {
        m_error = failure::rowTooLong(); // the only way libcsv fails without its strict mode: memory
        m_atEnd = true;
    } else if (m_rowBytes + qsizetype(m_parser.entry_pos) > MaxRowBytes) {
        m_error = failure::rowTooLong();
        m_atEnd = true;
    }
}

bool CsvReader::next(Row &row)
{
    while (m_taken == m_parsed) {
        if (m_atEnd)
            return false;
        parseNextBlock();
    }
    row.swap(m_rows[m_taken++]);
    return true;
}

QString CsvReader::error() const { return m_error.isEmpty() ? m_input.error() : m_error; }

} // namespace qivaro::batch
