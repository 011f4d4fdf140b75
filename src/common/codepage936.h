#pragma once
// Text in the files is code page 936 (GBK); inside the program it is Unicode.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace qivaro {

// Characters that code page 936 cannot hold become '?'.
QByteArray toCodePage936(QStringView text);
QString fromCodePage936(QByteArrayView bytes);

// fromCodePage936 for many short texts in a row: opening the code page costs
// more than decoding a short text, so one decoder serves them all. Each text
// is decoded on its own, as fromCodePage936 would.
class CodePage936Decoder {
public:
    CodePage936Decoder();
    QString operator()(QByteArrayView bytes);

private:
    QStringDecoder m_decoder;
};

// GB18030 writes the same bytes as code page 936 for every character that
// code page holds, and can hold every other character as well.
QByteArray toGb18030(QStringView text);
QString fromGb18030(QByteArrayView bytes);

} // namespace qivaro
