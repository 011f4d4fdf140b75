#include "batch/textinput.h"

#include "batch/exponentform.h"
#include "batch/readfailures.h"

namespace qivaro::batch {

TextInput::TextInput(std::unique_ptr<InputFile> file, std::optional<TextEncoding> encoding)
    : m_file(std::move(file))
    , m_decoder(encoding)
{
}

bool TextInput::next(QByteArrayView *block)
{
    while (m_error.isEmpty()) {
        if (!m_file->read(m_block)) {
            m_error = m_file->error();
        } else if (m_block.isEmpty()) {
            break;
        } else if (m_block.contains('\0')) {
            m_error = failure::notATable();
        } else {
            *block = m_decoder.examine(m_block);
            if (!block->isEmpty()) // more than a byte order mark
                return true;
        }
    }
    return false;
}

Cell TextInput::cell(QByteArrayView bytes)
{
    Cell cell{m_decoder.decode(bytes)};
    cell.storedAsNumber = isExponentForm(cell.text);
    return cell;
}

} // namespace qivaro::batch
