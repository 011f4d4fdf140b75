#pragma once
// Rows of a text input: each line is a row of one cell, the whole line, empty
// lines included. Lines end in LF, CR LF or CR; the last one may have no end.

#include "batch/rowreader.h"
#include "batch/textinput.h"

namespace qivaro::batch {

class TextReader final : public RowReader {
public:
    TextReader(std::unique_ptr<InputFile> file, std::optional<TextEncoding> encoding);

    bool next(Row &row) override;
    bool nextRows(RowChunk &chunk) override;
    QString error() const override { return m_error.isEmpty() ? m_input.error() : m_error; }
    double progress() const override { return m_input.progress(); }

private:
    // The next line into *line, valid until the next call; false at the end
    // of the input or on a failure.
    bool nextLine(QByteArrayView *line);

    TextInput m_input;
    QByteArrayView m_rest; // of the current block, not yet read
    QByteArray m_partLine; // the start of a line that goes on in the next block
    bool m_partLineGiven = false; // a line made of it was the last one given
    bool m_afterCr = false; // an LF next ends no line
    QString m_error;
};

} // namespace qivaro::batch
