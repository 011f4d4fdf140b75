#pragma once
// A text or CSV input block by block: each block is checked to be text (no
// NUL bytes, which mark binary data) and settles the encoding as it comes;
// the readers turn the bytes of each cell into a Cell here.

#include "batch/cell.h"
#include "batch/inputfile.h"
#include "batch/textencoding.h"

#include <memory>

namespace qivaro::batch {

class TextInput {
public:
    TextInput(std::unique_ptr<InputFile> file, std::optional<TextEncoding> encoding);

    // The next block into *block, never empty, valid until the next call.
    // false at the end of the input, or on a failure that error() names.
    bool next(QByteArrayView *block);

    // The cell whose bytes are cell, flagged when it holds a number in a
    // spreadsheet's exponent form.
    Cell cell(QByteArrayView bytes);

    double progress() const { return m_file->progress(); }
    const QString &error() const { return m_error; }

private:
    std::unique_ptr<InputFile> m_file;
    CellDecoder m_decoder;
    QByteArray m_block;
    QString m_error;
};

} // namespace qivaro::batch
