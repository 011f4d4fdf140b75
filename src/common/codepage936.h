#pragma once
// Text in the files is code page 936 (GBK); inside the program it is Unicode.

#include "common/gb18030.h" // the batch readers' tests reach the GB18030 helpers through this header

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

} // namespace qivaro
