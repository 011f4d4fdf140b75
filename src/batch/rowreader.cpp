#include "batch/rowreader.h"

#include "batch/csvreader.h"
#include "batch/inputfile.h"
#include "batch/readfailures.h"
#include "batch/textreader.h"
#include "batch/workbookreader.h"

#include <QFileInfo>

namespace qivaro::batch {

namespace {

bool isZipArchive(QByteArrayView head) { return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"); }

// An OLE2 compound file: an encrypted .xlsx is one (the workbook sealed
// inside), and so is the old .xls format.
bool isCompoundFile(QByteArrayView head) { return head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }

bool firstLineLooksLikeCsv(QByteArrayView head)
{
    const qsizetype lineEnd = head.indexOf('\n');
    const QByteArrayView line = lineEnd < 0 ? head : head.first(lineEnd);
    return line.contains(',') || line.contains('"');
}

} // namespace

std::unique_ptr<RowReader> openRowReader(const QString &path, const ReaderOptions &options, QString *error)
{
    std::unique_ptr<InputFile> input = InputFile::open(path, error);
    if (!input)
        return nullptr;
    const QByteArrayView head = input->head();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (isZipArchive(head))
        return WorkbookReader::open(std::move(input), error);
    if (isCompoundFile(head)) {
        *error = suffix == u"xls" ? QStringLiteral("旧式 .xls 工作簿无法读取，请另存为 .xlsx")
                                  : failure::encryptedWorkbook();
        return nullptr;
    }
    if (suffix == u"xlsx") {
        *error = failure::damagedWorkbook();
        return nullptr;
    }
    if (head.contains('\0')) {
        *error = failure::notATable();
        return nullptr;
    }
    if (suffix == u"csv" || (suffix != u"txt" && firstLineLooksLikeCsv(head)))
        return std::make_unique<CsvReader>(std::move(input), options.encoding);
    return std::make_unique<TextReader>(std::move(input), options.encoding);
}

} // namespace qivaro::batch
