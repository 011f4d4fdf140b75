#pragma once
// Rows of a worksheet of an .xlsx workbook, streamed from its zip archive
// (libzip) through Qt's XML reader. Cells keep their places: a gap between
// cells of a row is filled with empty cells, a row the sheet skips is a row
// of no cells, and the empty cells that end a row are left out (a styled
// empty cell at XFD1 costs nothing). A numeric cell gives the number as the
// file stores it, and with a number format also as the sheet shows it. A row
// is capped as a CSV row is (MaxRowBytes, its cells' text and their memory).

#include "batch/inputfile.h"
#include "batch/numberformats.h"
#include "batch/rowreader.h"
#include "batch/workbookparts.h"
#include "batch/workbookstrings.h"
#include "batch/zipentry.h"

#include <QXmlStreamReader>
#include <zip.h>

namespace qivaro::batch {

class WorkbookReader final : public RowReader {
public:
    // Uncompressed, a part of the workbook may be this large at most.
    static constexpr qint64 MaxPartSize = qint64(1) << 30;

    // nullptr and a one-line reason when input is no readable workbook.
    static std::unique_ptr<RowReader> open(std::unique_ptr<InputFile> input, QString *error);
    ~WorkbookReader() override;
    WorkbookReader(const WorkbookReader &) = delete;
    WorkbookReader &operator=(const WorkbookReader &) = delete;

    bool next(Row &row) override;
    QString error() const override { return m_error; }
    bool selectSheet(int index) override;
    double progress() const override { return m_sheet ? m_sheet->progress() : 0.0; }

private:
    WorkbookReader() = default;
    bool openArchive(InputFile &input, QString *error);
    bool findNextRow();
    bool readRow(Row &row);
    bool readCell(Row &row);
    bool fail();
    bool failWith(const QString &reason);

    QByteArray m_bytes; // standard input, which the archive reads from memory
    zip_t *m_zip = nullptr;
    WorkbookParts m_parts;
    SharedStrings m_strings;
    NumberFormats m_formats;
    std::unique_ptr<ZipEntry> m_sheet;
    QXmlStreamReader m_xml;
    int m_rowsGiven = 0;
    int m_nextRow = 0; // the number of the row the XML reader stands at, 0 when none
    int m_lastColumn = -1; // of the row being read
    qsizetype m_rowBytes = 0; // of the row being read
    bool m_atEnd = false;
    QString m_error;
};

} // namespace qivaro::batch
