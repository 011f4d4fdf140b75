#pragma once
// Rows written as text: cells separated by a tab, each row a line ended by an
// LF; a tab, CR or LF inside a cell becomes a space, so that every row stays
// one line. UTF-8 without a byte order mark, or GB18030.

#include "batch/textfilewriter.h"

namespace qivaro::batch {

class TextWriter final : public TextFileWriter {
public:
    TextWriter(std::unique_ptr<OutputFile> file, const WriterOptions &options);

    bool write(const QStringList &cells) override;
};

} // namespace qivaro::batch
