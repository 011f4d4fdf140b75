#pragma once
// Rows of a CSV input (RFC 4180: commas, or another delimiter, between cells;
// cells in quotation marks may hold delimiters, doubled quotation marks and
// line breaks; lines end in CR LF, LF or CR), parsed by libcsv block by
// block. Until the first quotation mark, whole lines are split here, as
// libcsv splits them but several times faster (most tables of numbers hold
// no quotation mark at all); from the line with the first one on, libcsv
// parses the rest. Cells keep their spaces. An empty line is a row of no cells, and the
// empty cells that end a row are left out, so that a line of a million
// commas costs nothing. A row's cells count against MaxRowBytes with their
// bytes and the memory each one takes.

#include "batch/rowreader.h"
#include "batch/textinput.h"

#include <csv.h>
#include <deque>

namespace qivaro::batch {

class CsvReader final : public RowReader {
public:
    CsvReader(std::unique_ptr<InputFile> file, std::optional<TextEncoding> encoding, Delimiter delimiter);
    ~CsvReader() override;
    CsvReader(const CsvReader &) = delete;
    CsvReader &operator=(const CsvReader &) = delete;

    bool next(Row &row) override;
    bool nextRows(RowChunk &chunk) override;
    QString error() const override;
    double progress() const override { return m_input.progress(); }

private:
    static void endOfCell(void *bytes, size_t size, void *reader);
    static void endOfRow(int terminator, void *reader);
    void parseNextBlock();
    // The whole lines of block before its first quotation mark split into
    // cells and rows; what libcsv is to parse is left in m_forLibcsv.
    void splitQuoteFreeLines(QByteArrayView block);
    // Cells and rows of lines that hold no quotation mark, each ended by a
    // CR or an LF but for the input's last line.
    void splitLines(QByteArrayView lines);
    // Parses blocks until a chunk is ready; false when none is left.
    bool chunkReady();

    TextInput m_input;
    csv_parser m_parser;
    // Chunks of rows parsed and sealed; the first m_taken rows of the first
    // have been handed out by next().
    std::deque<RowChunk> m_ready;
    qsizetype m_taken = 0;
    RowChunk m_building; // its last row is the row in progress
    qsizetype m_rowBytes = 0; // of the cells so far in the row in progress
    qsizetype m_textBytes = 0; // of the cells' text so far in the row in progress
    qsizetype m_emptyCells = 0; // empty cells not yet added to the row in progress
    int m_lastTerminator = 0;
    bool m_quoteFree = true; // no quotation mark yet: lines are split here
    QByteArray m_lineBegun;  // the start of a line a block cut off, while quote-free
    QByteArray m_forLibcsv;  // the rest of the block the first quotation mark is in
    bool m_atEnd = false;
    QString m_error;
};

} // namespace qivaro::batch
