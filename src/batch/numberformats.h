#pragma once
// The number formats of an .xlsx workbook's cells: its styles part gives each
// cell style (the s attribute of a cell) a format, built in by number or
// written out as a code. A numeric cell with a format other than General
// is shown as the format says ("1940-01-01", "¥1,000.50", "5%").

#include "batch/cell.h"

#include <QList>
#include <QString>

namespace qivaro::batch {

class ZipEntry;

class NumberFormats {
public:
    // Reads the styles part; false and a one-line reason on failure.
    bool read(ZipEntry &part, bool date1904, QString *error);

    // Sets cell's shown text and number format from the format of style,
    // when that format is not General; cell.text holds the number.
    void show(int style, Cell &cell) const;

    // A number of the General format as a sheet shows it: 15 significant
    // digits at most (0.3333333333333333 shows as 0.333333333333333).
    static void showAsGeneral(Cell &cell);

private:
    QList<QString> m_codeOfStyle; // by style; empty for General
    bool m_date1904 = false;
};

} // namespace qivaro::batch
