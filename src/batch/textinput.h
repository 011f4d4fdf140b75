#pragma once
// A text or CSV input block by block: each block is checked to be text (no
// NUL characters, which mark binary data) and decoded as the input's
// encoding says. UTF-16 is turned into UTF-8 block by block, so the readers
// see UTF-8 or GB18030 bytes and turn the bytes of each cell into a Cell here.

#include "batch/cell.h"
#include "batch/inputfile.h"
#include "batch/rowchunk.h"
#include "batch/textencoding.h"

#include <QStringDecoder>
#include <memory>

namespace qivaro::batch {

class TextInput {
public:
    // encoding unset: told by a byte order mark, else detected from the
    // start of the input (see encodingdetection.h).
    TextInput(std::unique_ptr<InputFile> file, std::optional<TextEncoding> encoding);

    // The next block into *block, never empty, valid until the next call.
    // false at the end of the input, or on a failure that error() names.
    bool next(QByteArrayView *block);

    // The cell whose bytes are bytes, added to the row that chunk is adding,
    // flagged when it holds a number in a spreadsheet's exponent form.
    void addCell(QByteArrayView bytes, RowChunk &chunk);
    // The same cell on its own.
    Cell cell(QByteArrayView bytes);

    // The encoding as far as it is known: UTF-8 while every byte so far is
    // ASCII.
    TextEncoding encoding() const;

    double progress() const { return m_file->progress(); }
    const QString &error() const { return m_error; }

private:
    bool isUtf16() const { return m_encoding == TextEncoding::Utf16Le || m_encoding == TextEncoding::Utf16Be; }

    std::unique_ptr<InputFile> m_file;
    std::optional<TextEncoding> m_encoding; // of the file
    QStringDecoder m_utf16;                 // keeps a character cut off between blocks
    CellDecoder m_decoder;
    QByteArray m_block;
    QString m_error;
};

// The first block of an input as UTF-8 when it is UTF-16, as it is otherwise:
// enough to see its delimiters by.
QByteArray headForDelimiters(QByteArrayView head);

} // namespace qivaro::batch
