#pragma once
// What the CSV and text writers share: the output file, the encoded text
// going into it, and the end of both when writing fails.

#include "batch/outputfile.h"
#include "batch/rowwriter.h"
#include "batch/textoutput.h"

namespace qivaro::batch {

class TextFileWriter : public RowWriter {
public:
    bool finish() override;
    QString error() const override { return m_error; }

protected:
    TextFileWriter(std::unique_ptr<OutputFile> file, TextEncoding encoding);

    // Whether rows may still be written: false once writing has failed.
    bool writable() const { return m_error.isEmpty(); }
    TextOutput &out() { return m_out; }
    // Ends each row; false when writing has failed, the output then removed.
    bool endRow();

private:
    bool fail();

    std::unique_ptr<OutputFile> m_file;
    TextOutput m_out;
    QString m_error;
};

} // namespace qivaro::batch
