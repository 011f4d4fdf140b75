// make_batch_input ROWS OUTPUT.csv: the input of the batch benchmark, a CSV
// file with the header "身份证号码" and ROWS 18-character numbers, one a row:
// random codes of the shipped region table, birth dates from 1950 to 2005,
// random sequence numbers, and the right check character on nine rows in ten
// (a wrong one on the tenth). The same rows every time (fixed seed).

#include "samples.h"

#include "rules/idrules.h"

#include <QFile>

#include <cstdio>
#include <random>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: make_batch_input ROWS OUTPUT.csv\n", stderr);
        return 2;
    }
    const qint64 rows = QByteArray(argv[1]).toLongLong();
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (rows <= 0 || !output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", argv[2]);
    const QStringList codes = regionCodes(QString::fromUtf8(QIVARO_REGION_TABLE));
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> code(0, int(codes.size()) - 1);
    std::uniform_int_distribution<int> year(1950, 2005), month(1, 12), day(1, 28), sequence(0, 999), wrong(0, 9);

    QByteArray block = "身份证号码\n";
    for (qint64 row = 0; row < rows; ++row) {
        const QString body = codes[code(random)]
            + QStringLiteral("%1%2%3%4")
                  .arg(year(random))
                  .arg(month(random), 2, 10, QLatin1Char('0'))
                  .arg(day(random), 2, 10, QLatin1Char('0'))
                  .arg(sequence(random), 3, 10, QLatin1Char('0'));
        QString check = qivaro::rules::checkChar(body);
        if (row % 10 == 9) // a wrong check character: another digit
            check = QString::number((check == QLatin1String("x") ? 0 : check.toInt() + 1 + wrong(random) % 9) % 10);
        block += (body + check).toLatin1() + '\n';
        if (block.size() > (1 << 20)) {
            output.write(block);
            block.clear();
        }
    }
    output.write(block);
    return output.flush() ? 0 : 1;
}
