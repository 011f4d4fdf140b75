#pragma once
// Rows of a sheet of a legacy .xls workbook (Excel 97-2003 and the older
// BIFF formats), read by libfreexl. Numbers keep their value; dates and times
// come as the sheet shows them (2026-01-31, 2026-01-31 08:30:00, 08:30:00),
// with their serial value, so that a workbook result keeps them as dates.
// libfreexl tells no other number format: currency and percent cells come as
// the numbers they store (1000.5, 0.05), shown as General.
// libfreexl holds the selected sheet's cells in memory, at most 65,536 rows
// of 256 cells.

#include "batch/inputfile.h"
#include "batch/rowreader.h"

namespace qivaro::batch {

class XlsReader final : public RowReader {
public:
    // nullptr and a one-line reason when input is no readable .xls workbook:
    // what else the compound file is (an encrypted .xlsx, a WPS .et file)
    // and what to do about it.
    static std::unique_ptr<RowReader> open(std::unique_ptr<InputFile> input, QString *error);
    ~XlsReader() override;
    XlsReader(const XlsReader &) = delete;
    XlsReader &operator=(const XlsReader &) = delete;

    bool next(Row &row) override;
    QString error() const override { return m_error; }
    double progress() const override { return m_rows > 0 ? double(m_row) / double(m_rows) : 0.0; }
    bool selectSheet(int index) override;

private:
    XlsReader() = default;

    const void *m_handle = nullptr;
    quint32 m_rows = 0;
    quint16 m_columns = 0;
    quint32 m_row = 0; // the next row to give
    QString m_error;
};

} // namespace qivaro::batch
