#pragma once
// The types a result file can have, in the order the type chooser lists them,
// and the file name that goes with each.

#include "batch/tableformat.h"

#include <QList>
#include <QString>

namespace qivaro::ui {

struct OutputType {
    batch::TableFormat format;
    QString name;      // as the chooser lists it: "CSV"
    QString extension; // without the dot: "csv"
    QString description; // as a file dialog lists it: "CSV 表格"
};

const QList<OutputType> &outputTypes();

// The index in outputTypes() of the type path names by its extension; -1
// for a name that names none.
int outputTypeIndex(const QString &path);

// path with the extension of type in place of its own, or added where it
// has none of the three.
//   withExtension(u"/home/张三/名单-结果.csv", xlsx) == "/home/张三/名单-结果.xlsx"
//   withExtension(u"名单-结果", csv)                == "名单-结果.csv"
QString withExtension(const QString &path, const OutputType &type);

} // namespace qivaro::ui
