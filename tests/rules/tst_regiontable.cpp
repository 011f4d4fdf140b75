// The region code file the build makes, checked as a whole against what the
// lookup needs of it.

#include "common/codepage936.h"
#include "common/storedtext.h"

#include <QFile>
#include <QTest>

using namespace qivaro;

namespace {
constexpr int RecordSize = 128;
constexpr int SearchedRecords = 3505;
constexpr int ScanLength = 300;

struct Region {
    int code;
    QString name;
};
} // namespace

class TestRegionTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QFile file(QString::fromUtf8(QIVARO_REGION_TABLE));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size() % RecordSize, 0);
        for (qsizetype at = 0; at < bytes.size(); at += RecordSize) {
            const QByteArrayView raw = QByteArrayView(bytes).sliced(at, RecordSize);
            const storedtext::Value value = storedtext::read(raw);
            const int n = int(at / RecordSize) + 1;
            QVERIFY2(value.kind == storedtext::Kind::Text, qPrintable(QString::number(n)));
            QVERIFY2(value.bytes.size() <= RecordSize - storedtext::HeaderSize, qPrintable(QString::number(n)));
            const QString text = fromCodePage936(value.bytes);
            QCOMPARE(toCodePage936(text), value.bytes); // decodes without loss
            QVERIFY2(text.size() >= 8 && text[6] == u' ', qPrintable(text));
            bool digits = false;
            const int code = text.left(6).toInt(&digits);
            QVERIFY2(digits && text.left(6).size() == 6, qPrintable(text));
            m_regions.append({code, text.mid(7)});
        }
        QVERIFY(m_regions.size() >= SearchedRecords);
    }

    void codesAscendOverSearchedRecords()
    {
        for (int i = 1; i < SearchedRecords; ++i)
            QVERIFY2(m_regions[i - 1].code < m_regions[i].code, qPrintable(QString::number(i + 1)));
    }

    // Every mainland province lies in the searched records (codes 11 to 65),
    // and each of its records within the scan that starts at it.
    void provincesAreFoundWithTheirRecords()
    {
        QHash<int, int> provinceRecord; // province code -> 0-based record
        for (int i = 0; i < m_regions.size(); ++i) {
            if (m_regions[i].code % 10000 == 0)
                provinceRecord.insert(m_regions[i].code, i);
        }
        int mainland = 0;
        for (auto it = provinceRecord.cbegin(); it != provinceRecord.cend(); ++it) {
            if (it.key() < 700000) {
                ++mainland;
                QVERIFY2(it.value() < SearchedRecords, qPrintable(QString::number(it.key())));
            }
        }
        QCOMPARE(mainland, 31);
        for (int i = 0; i < m_regions.size(); ++i) {
            const int province = m_regions[i].code / 10000 * 10000;
            QVERIFY2(provinceRecord.contains(province), qPrintable(QString::number(m_regions[i].code)));
            const int offset = i - provinceRecord.value(province);
            QVERIFY2(offset >= 0 && offset <= ScanLength, qPrintable(QString::number(m_regions[i].code)));
        }
    }

    void namesAreKnown()
    {
        QCOMPARE(m_regions.first().code, 110000);
        QCOMPARE(m_regions.first().name, QStringLiteral("北京市"));
        for (const Region &region : m_regions)
            QVERIFY2(!region.name.trimmed().isEmpty(), qPrintable(QString::number(region.code)));
    }

private:
    QList<Region> m_regions;
};

QTEST_GUILESS_MAIN(TestRegionTable)
#include "tst_regiontable.moc"
