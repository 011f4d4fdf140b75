#pragma once
// Text in GB18030, the character set the settings file stores a picture's
// path in. GB18030 writes the same bytes as code page 936 for every character
// that code page holds, and can hold every other character as well.

#include <QByteArray>
#include <QString>

namespace qivaro {

QByteArray toGb18030(QStringView text);
QString fromGb18030(QByteArrayView bytes);

} // namespace qivaro
