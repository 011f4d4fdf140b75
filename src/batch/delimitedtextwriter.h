#pragma once
// What the CSV and text writers share: the output file, the encoded text
// going into it, and the end of both when writing fails; rows laid out cell
// by cell, each as the sheet showed it, the empty cells up to the table's
// width written without being made.
//
// A cell that a spreadsheet would take for a formula (one that starts with
// =, +, - or @, also after tabs and CRs, and is not a number with its sign
// such as -5 or -¥20.00) is written with a "'" before it, so that the
// spreadsheet shows it as text and runs nothing.

#include "batch/outputfile.h"
#include "batch/rowwriter.h"
#include "batch/encodedoutput.h"

namespace qivaro::batch {

// Whether a spreadsheet would take cell for a formula.
bool isFormulaLike(QStringView cell);

// Whether the CSV and text writers write cell as it is in any column but a
// number column: it holds no comma, quotation mark, tab or line break, and
// is nothing a spreadsheet would take for a formula.
bool writtenAsIs(QStringView cell);

// Whether cell begins with a digit: in a column of identity numbers such a
// cell gets a tab before it, so that a spreadsheet keeps it as text.
inline bool startsWithDigit(QStringView cell)
{
    return !cell.isEmpty() && cell.front() >= u'0' && cell.front() <= u'9';
}

class DelimitedTextWriter : public RowWriter {
public:
    using RowWriter::write;
    bool write(const OutputRow &row) override;
    bool finish() override;
    QString error() const override { return m_error; }
    WriteNotes notes() const override { return m_notes; }
    std::unique_ptr<RowEncoder> newEncoder() const override;
    bool writeEncoded(const EncodedRows &rows) override;

    // The bytes of one row, its end included, appended to out. Any thread.
    virtual void appendRow(const RowParts &row, EncodedOutput &out) const;

protected:
    DelimitedTextWriter(std::unique_ptr<OutputFile> file, const WriterOptions &options);

    // One cell (with its bytes, when they were made beforehand), and what
    // goes between two cells and after the last.
    virtual void appendCell(const TextCell &cell, bool numberColumn, EncodedOutput &out) const = 0;
    virtual char separator() const = 0;
    virtual QByteArrayView rowEnd() const = 0;

    // Whether rows may still be written: false once writing has failed.
    bool writable() const { return m_error.isEmpty(); }
    // Where the bytes before the first row go: a byte order mark.
    EncodedOutput &start() { return m_out; }
    // The cell between quotation marks, each of its own doubled, after
    // mark (a tab or an apostrophe, or nothing) inside the opening one.
    static void appendQuoted(QByteArrayView mark, QStringView cell, EncodedOutput &out);

private:
    bool fail();
    // Characters written as "?" in the row written as number rowsWritten + 1.
    void noteReplaced(qint64 count, qint64 row);

    std::unique_ptr<OutputFile> m_file;
    OutputEncoding m_encoding;
    EncodedOutput m_out;
    QList<bool> m_numberColumns; // by column
    WriteNotes m_notes;
    qint64 m_rowsWritten = 0;
    QString m_error;
};

} // namespace qivaro::batch
