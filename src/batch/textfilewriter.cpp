#include "batch/textfilewriter.h"

#include "batch/writefailures.h"

namespace qivaro::batch {

TextFileWriter::TextFileWriter(std::unique_ptr<OutputFile> file, TextEncoding encoding)
    : m_file(std::move(file))
    , m_out(m_file->device(), encoding)
{
}

bool TextFileWriter::fail()
{
    if (m_error.isEmpty())
        m_error = failure::writeFailed(m_file->displayPath());
    m_file->discard();
    return false;
}

bool TextFileWriter::endRow() { return m_out.writeFullBlock() || fail(); }

bool TextFileWriter::finish()
{
    if (!writable())
        return false;
    if (!m_out.flush())
        return fail();
    if (!m_file->commit(&m_error)) {
        if (m_error.isEmpty())
            m_error = failure::writeFailed(m_file->displayPath());
        return false;
    }
    return true;
}

} // namespace qivaro::batch
