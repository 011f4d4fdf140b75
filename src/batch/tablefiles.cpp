#include "batch/tablefiles.h"

#include "batch/csvreader.h"
#include "batch/csvwriter.h"
#include "batch/failures.h"
#include "batch/inputfile.h"
#include "batch/outputfile.h"
#include "batch/textinput.h"
#include "batch/textreader.h"
#include "batch/tabtextwriter.h"
#include "batch/workbookreader.h"
#include "batch/workbookwriter.h"
#include "batch/xlsreader.h"

#include <QDir>
#include <QFileInfo>

namespace qivaro::batch {

namespace {

// A name's extension in lower case: "xlsx" for "名单.XLSX". Each decision a
// name makes goes by it.
QString suffixOf(const QString &path) { return QFileInfo(path).suffix().toLower(); }

bool isZipArchive(QByteArrayView head) { return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"); }

// An OLE2 compound file: the old .xls format, WPS's .et, and an encrypted
// .xlsx (the workbook sealed inside) are all one.
bool isCompoundFile(QByteArrayView head) { return head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }

bool isUtf16(QByteArrayView head) { return head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"); }

// What separates cells, told by the first line and the name: a tab in it
// makes a tab-separated table (Excel's and WPS's "文本文件(制表符分隔)", and
// this program's own .txt results) unless a .csv's line holds commas too; a
// .csv is comma-separated, or semicolon-separated when its first line holds
// semicolons and no comma; any other name but .txt is comma-separated when
// its first line holds a comma or a quotation mark. Otherwise each line is
// one cell.
Delimiter detectDelimiter(QByteArrayView head, const QString &suffix)
{
    // The first line's characters outside quotation marks (a quoted cell may
    // hold any of them, line breaks too).
    bool quoted = false;
    bool quote = false;
    bool tab = false;
    bool comma = false;
    bool semicolon = false;
    for (const char c : head) {
        if (c == '"') {
            quote = true;
            quoted = !quoted;
        } else if (!quoted) {
            if (c == '\n' || c == '\r')
                break;
            tab |= c == '\t';
            comma |= c == ',';
            semicolon |= c == ';';
        }
    }
    const bool csv = suffix == u"csv";
    if (tab && !(csv && comma))
        return Delimiter::Tab;
    if (csv)
        return !comma && semicolon ? Delimiter::Semicolon : Delimiter::Comma;
    if (suffix != u"txt" && (comma || quote))
        return Delimiter::Comma;
    return Delimiter::None;
}

} // namespace

std::unique_ptr<RowReader> openRowReader(const QString &path, const ReaderOptions &options, QString *error)
{
    std::unique_ptr<InputFile> input = InputFile::open(path, error);
    if (!input)
        return nullptr;
    const QByteArrayView head = input->head();
    const QString suffix = suffixOf(path);
    if (isZipArchive(head))
        return WorkbookReader::open(std::move(input), error);
    if (isCompoundFile(head))
        return XlsReader::open(std::move(input), error);
    if (suffix == u"xlsx" || suffix == u"xls" || suffix == u"et") {
        *error = failure::damagedWorkbook();
        return nullptr;
    }
    if (head.contains('\0') && !isUtf16(head) && !options.encoding) {
        *error = failure::notATable();
        return nullptr;
    }
    const Delimiter delimiter = options.delimiter.value_or(detectDelimiter(headForDelimiters(head), suffix));
    if (delimiter == Delimiter::None)
        return std::make_unique<TextReader>(std::move(input), options.encoding);
    return std::make_unique<CsvReader>(std::move(input), options.encoding, delimiter);
}

std::unique_ptr<RowWriter> openRowWriter(const QString &path, const WriterOptions &options, QString *error)
{
    std::unique_ptr<OutputFile> file = OutputFile::create(path, options.overwrite, error);
    if (!file)
        return nullptr;
    switch (options.format) {
    case TableFormat::Csv:
        return std::make_unique<CsvWriter>(std::move(file), options);
    case TableFormat::Text:
        return std::make_unique<TabTextWriter>(std::move(file), options);
    case TableFormat::Workbook:
        return WorkbookWriter::create(std::move(file), options, error);
    }
    return nullptr;
}

std::optional<TableFormat> outputFormatOf(const QString &path)
{
    const QString suffix = suffixOf(path);
    if (suffix == QLatin1String("csv"))
        return TableFormat::Csv;
    if (suffix == QLatin1String("txt"))
        return TableFormat::Text;
    if (suffix == QLatin1String("xlsx"))
        return TableFormat::Workbook;
    return std::nullopt;
}

QString defaultOutputPath(const QString &inputPath)
{
    if (isStandardStream(inputPath))
        return inputPath;
    // Beside the input, named as the input is: "名单.csv" gives "名单-结果.csv",
    // "表/名单.csv" gives "表/名单-结果.csv".
    const QFileInfo input(inputPath);
    const QString suffix = suffixOf(inputPath);
    const bool workbook = suffix == u"xlsx" || suffix == u"xls";
    const QString name = input.completeBaseName() + (workbook ? QStringLiteral("-结果.xlsx") : QStringLiteral("-结果.csv"));
    return inputPath.contains(u'/') ? input.dir().filePath(name) : name;
}

} // namespace qivaro::batch
