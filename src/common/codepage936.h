#pragma once
// Text in the files is code page 936 (GBK); inside the program it is Unicode.

#include <QByteArray>
#include <QString>

namespace qivaro {

// Characters that code page 936 cannot hold become '?'.
QByteArray toCodePage936(QStringView text);
QString fromCodePage936(QByteArrayView bytes);

// GB18030 writes the same bytes as code page 936 for every character that
// code page holds, and can hold every other character as well.
QByteArray toGb18030(QStringView text);
QString fromGb18030(QByteArrayView bytes);

} // namespace qivaro
