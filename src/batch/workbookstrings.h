#pragma once
// The text of a workbook's strings: the escapes its XML writes, the string
// items that hold the text, and the shared strings its cells of type "s" name
// by number.
//
// A workbook's XML writes characters that XML cannot hold (most control
// characters) as _xHHHH_, the four hex digits of the UTF-16 code unit, and so
// writes an underscore that would begin such a form as _x005F_.
//
// A string item, a shared string <si> or an inline string <is>, holds one
// <t>, or runs <r> of a <t> each, and maybe phonetic guides <rPh> that are no
// part of the text.

#include <QList>
#include <QString>
#include <QXmlStreamReader>

namespace qivaro::batch {

class ZipEntry;

// text as the workbook's XML holds it, with every _xHHHH_ turned back into
// its character.
QString unescapeWorkbookText(const QString &text);

// text with the underscore of every literal _xHHHH_ in it written as _x005F_,
// so that reading gives the text back. libxlsxwriter escapes the control
// characters itself but leaves such underscores alone.
QString protectWorkbookText(const QString &text);

// Reads on to the end of the string item xml is at the start of, and gives
// its text with escapes decoded. An XML error is left in xml.
QString readStringItem(QXmlStreamReader &xml);

// The shared strings of a workbook, held in one block of text. Their memory
// is capped, so that a workbook cannot claim all of it.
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
