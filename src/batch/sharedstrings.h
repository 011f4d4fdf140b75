#pragma once
// The shared strings of a workbook, which its cells of type "s" name by
// number, held in one block of text. Their memory is capped, so that a
// workbook cannot claim all of it.

#include <QList>
#include <QString>

namespace qivaro::batch {

class ZipEntry;

class SharedStrings {
public:
    // Text and index together stay below this many bytes.
    static constexpr qsizetype MaxBytes = qsizetype(256) << 20;

    // Reads the shared strings part; false and a one-line reason on failure.
    bool read(ZipEntry &part, QString *error);

    qsizetype size() const { return m_ends.size(); }
    QString at(qsizetype index) const;

private:
    QString m_text;
    QList<qsizetype> m_ends; // where each string ends in m_text
};

} // namespace qivaro::batch
