#include "batch/csvreader.h"

#include "batch/failures.h"

#include <array>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qivaro::batch {

namespace {
// libcsv trims spaces and tabs around unquoted cells unless told that no
// character is a space; cells are kept as they were.
int noSpaces(unsigned char) { return 0; }

// Where the next cell ends: the next delimiter, CR or LF, sixteen bytes
// looked at together.
class CellEnds {
public:
    explicit CellEnds(char delimiter)
    {
        m_ends[uchar(delimiter)] = m_ends['\r'] = m_ends['\n'] = true;
#ifdef __SSE2__
        m_delimiter = _mm_set1_epi8(delimiter);
#endif
    }

    // The first such byte from at on, or end.
    const char *next(const char *at, const char *end) const
    {
#ifdef __SSE2__
        for (; end - at >= 16; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
            const __m128i found = _mm_or_si128(_mm_cmpeq_epi8(bytes, m_delimiter),
                                               _mm_or_si128(_mm_cmpeq_epi8(bytes, m_cr), _mm_cmpeq_epi8(bytes, m_lf)));
            if (const int mask = _mm_movemask_epi8(found))
                return at + std::countr_zero(unsigned(mask));
        }
#endif
        while (at < end && !m_ends[uchar(*at)])
            ++at;
        return at;
    }

private:
    std::array<bool, 256> m_ends{};
#ifdef __SSE2__
    __m128i m_delimiter;
    const __m128i m_cr = _mm_set1_epi8('\r');
    const __m128i m_lf = _mm_set1_epi8('\n');
#endif
};
} // namespace

CsvReader::CsvReader(std::unique_ptr<InputFile> file, std::optional<TextEncoding> encoding, Delimiter delimiter)
    : m_input(std::move(file), encoding)
{
    // Every line end is reported, so that empty lines are rows too.
    csv_init(&m_parser, CSV_REPALL_NL);
    csv_set_space_func(&m_parser, noSpaces);
    csv_set_delim(&m_parser, char(delimiter));
    // libcsv grows a cell's buffer by this much at a time (128 bytes unless
    // told): a long quoted cell then takes a few hundred reallocations, not
    // a hundred thousand, each of which may copy the whole cell.
    csv_set_blk_size(&m_parser, 64 * 1024);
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
    RowChunk &chunk = self->m_building;
    chunk.addEmptyCells(std::exchange(self->m_emptyCells, 0));
    self->m_input.addCell(QByteArrayView(static_cast<const char *>(bytes), qsizetype(size)), chunk);
    self->m_textBytes += qsizetype(size);
    self->m_rowBytes = qsizetype(chunk.cellsInRow() * sizeof(Cell)) + self->m_textBytes;
}

void CsvReader::endOfRow(int terminator, void *reader)
{
    auto *self = static_cast<CsvReader *>(reader);
    RowChunk &chunk = self->m_building;
    const bool secondHalfOfCrLf = terminator == '\n' && self->m_lastTerminator == '\r' && chunk.cellsInRow() == 0;
    self->m_lastTerminator = terminator;
    self->m_emptyCells = 0;
    if (secondHalfOfCrLf)
        return;
    chunk.endRow();
    if (chunk.size() == RowChunk::Rows) {
        chunk.seal();
        RowChunk next;
        next.reserveLike(chunk);
        self->m_ready.push_back(std::exchange(chunk, std::move(next)));
    }
    self->m_rowBytes = 0;
    self->m_textBytes = 0;
}

void CsvReader::splitLines(QByteArrayView lines)
{
    const char delimiter = char(m_description.delimiter);
    const CellEnds cellEnds(delimiter);
    const char *at = lines.data();
    const char *const end = at + lines.size();
    while (at < end) {
        // One line: cells up to each delimiter, the last one up to the line
        // end. An empty line is a row of no cells.
        const char *const lineStart = at;
        const char *cell = at;
        for (;; ++at) {
            at = cellEnds.next(at, end);
            if (at == end) { // the input's last line, without an end
                endOfCell(const_cast<char *>(cell), size_t(at - cell), this);
                endOfRow(-1, this);
                return;
            }
            const char byte = *at;
            if (byte == delimiter) {
                endOfCell(const_cast<char *>(cell), size_t(at - cell), this);
                cell = at + 1;
            } else if (byte == '\r' || byte == '\n') {
                if (at > lineStart)
                    endOfCell(const_cast<char *>(cell), size_t(at - cell), this);
                endOfRow(byte, this);
                ++at;
                break;
            }
        }
    }
}

void CsvReader::splitQuoteFreeLines(QByteArrayView block)
{
    const qsizetype quote = block.indexOf('"');
    const QByteArrayView quoteFree = quote < 0 ? block : block.first(quote);
    // Whole lines: up to the last line end before the quotation mark.
    qsizetype whole = quoteFree.size();
    while (whole > 0 && quoteFree[whole - 1] != '\r' && quoteFree[whole - 1] != '\n')
        --whole;
    QByteArrayView lines = quoteFree.first(whole);
    if (!m_lineBegun.isEmpty() && !lines.isEmpty()) {
        // The line the last block cut off, whole now.
        qsizetype firstEnd = 0;
        while (lines[firstEnd] != '\r' && lines[firstEnd] != '\n')
            ++firstEnd;
        m_lineBegun.append(lines.first(firstEnd + 1));
        splitLines(m_lineBegun);
        m_lineBegun.clear();
        lines = lines.sliced(firstEnd + 1);
    }
    splitLines(lines);
    m_lineBegun.append(block.sliced(whole));
    // From the line with a quotation mark on, and for a line longer than a
    // block or two, libcsv takes over, with what is left.
    if (quote >= 0 || m_lineBegun.size() > 2 * InputFile::BlockSize) {
        m_quoteFree = false;
        m_forLibcsv = std::exchange(m_lineBegun, QByteArray());
    }
}

void CsvReader::parseNextBlock()
{
    QByteArrayView block;
    const bool read = m_input.next(&block);
    m_description.encoding = m_input.encoding();
    if (!read) {
        m_atEnd = true;
        if (m_input.error().isEmpty() && m_quoteFree)
            splitLines(std::exchange(m_lineBegun, QByteArray()));
        else if (m_input.error().isEmpty())
            csv_fini(&m_parser, endOfCell, endOfRow, this);
        if (!m_building.isEmpty()) { // the last rows; a row cut off by a failure is left out
            RowChunk last = std::exchange(m_building, RowChunk());
            last.seal();
            m_ready.push_back(std::move(last));
        }
        return;
    }
    if (m_quoteFree) {
        splitQuoteFreeLines(block);
        if (m_quoteFree)
            return;
        block = m_forLibcsv; // the rest of the input goes to libcsv
    }
    if (csv_parse(&m_parser, block.data(), size_t(block.size()), endOfCell, endOfRow, this)
        != size_t(block.size())) {
        m_error = failure::rowTooLong(); // the only way libcsv fails without its strict mode: memory
        m_atEnd = true;
    } else if (m_rowBytes + qsizetype(m_parser.entry_pos) > MaxRowBytes) {
        m_error = failure::rowTooLong();
        m_atEnd = true;
    }
    m_forLibcsv.clear();
}

bool CsvReader::chunkReady()
{
    while (m_ready.empty() && !m_atEnd)
        parseNextBlock();
    return !m_ready.empty();
}

bool CsvReader::next(Row &row)
{
    if (!chunkReady())
        return false;
    // The row's own texts: the chunk goes once its rows are handed out.
    row = ownedRow(m_ready.front().row(m_taken++));
    if (m_taken == m_ready.front().size()) {
        m_ready.pop_front();
        m_taken = 0;
    }
    return true;
}

bool CsvReader::nextRows(RowChunk &chunk)
{
    if (!chunkReady()) {
        chunk.clear();
        return false;
    }
    chunk = std::move(m_ready.front());
    m_ready.pop_front();
    if (const qsizetype taken = std::exchange(m_taken, 0); taken > 0) {
        // The rest of a chunk that next() began: its rows, with texts copied.
        RowChunk rest;
        for (qsizetype i = taken; i < chunk.size(); ++i)
            rest.addRow(ownedRow(chunk.row(i))); // copied: the chunk it points into goes
        rest.seal();
        chunk = std::move(rest);
    }
    return true;
}

QString CsvReader::error() const { return m_error.isEmpty() ? m_input.error() : m_error; }

} // namespace qivaro::batch
