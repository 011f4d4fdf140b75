// Two copies of the program confirm upgrades into the same history file at
// the same time, each through its own windows: every record arrives whole and
// pairs its old number with that number's own new number and details.

#include "copiesatonce.h"
#include "numberedupgrade.h"
#include "regiontablefixture.h"
#include "workfolder.h"

#include "common/codepage936.h"
#include "history/history.h"
#include "rules/idrules.h"
#include "rules/regionlookup.h"

#include <QHash>
#include <QTest>

using namespace qivaro;

namespace {
// Each copy is asked for this many upgrades, and in the end each region must have exactly this
// many records.
constexpr int PerCopy = 300;
const QString Hyphens = QStringLiteral("\"------------------------------\"");

// A copy is known by its region code, the first six digits of every old number it confirms; the
// address is what its records must show for that region.
struct Copy {
    QString region;
    QString address;
};
const QList<Copy> Copies{{QStringLiteral("110105"), QStringLiteral("北京市 市辖区 朝阳区")},
                         {QStringLiteral("310101"), QStringLiteral("上海市 市辖区 黄浦区")}};

// The six lines after the time line that the upgrade of old must give.
QStringList expectedLines(const QString &old, const QString &address)
{
    // The birthday comes from digits 6 to 11 of the fifteen-digit old number, with "19" before the
    // year: 110105491231002 gives 1949, 12 and 31. The last digit, at index 14, gives the sex.
    const QString birthday = rules::birthdayText(QStringLiteral("19") + old.mid(6, 2), old.mid(8, 2),
                                                 old.mid(10, 2));
    return {QStringLiteral("\"旧身份证号：%1\"").arg(old),
            QStringLiteral("\"新身份证号：%1\"").arg(rules::upgradedNumber(old)),
            QStringLiteral("\"地址：  %1\"").arg(address),
            QStringLiteral("\"生日：  %1\"").arg(birthday),
            QStringLiteral("\"性别：  %1\"").arg(rules::sexText(old.at(14))),
            Hyphens};
}
} // namespace

class TestTwoCopies : public QObject {
    Q_OBJECT
private slots:
    void bothCopiesRecordEveryUpgradeWhole()
    {
        WorkFolder folder;
        folder.write(rules::RegionFileName, fixture::sampleTable());

        CopiesAtOnce copies;
        // One argument list per copy, its region and then PerCopy as text.
        QList<QStringList> arguments;
        for (const Copy &copy : Copies)
            arguments.append({copy.region, QString::number(PerCopy)});
        QVERIFY(copies.start(QStringLiteral(UPGRADING_COPY), folder.path(), arguments));
        QVERIFY(copies.runToTheEnd());

        // QHash's operator[] gives 0 for a region not seen yet, so each copy's first record must
        // carry its number of index 0.
        QHash<QString, int> nextIndex;
        // Counts the places where the region changes from one record to the next; zero means one
        // copy wrote everything before the other began.
        int turns = 0;
        QString lastRegion;
        // The file ends in CR LF, so the split leaves an empty string last.
        const QStringList lines = fromCodePage936(folder.read(history::UpgradeHistoryFile))
                                      .split(QStringLiteral("\r\n"));
        QCOMPARE(lines.last(), QString()); // the file ends with a whole line
        // A record is seven lines: the time line, then the six of expectedLines. Stopping at at +
        // 1 leaves out the trailing empty string: two records give 15 entries, and at runs 0 and
        // 7.
        for (qsizetype at = 0; at + 1 < lines.size(); at += 7) {
            // A record needs seven lines plus the trailing empty entry after it.
            QVERIFY2(at + 7 < lines.size(), "the file ends inside a record");
            QVERIFY(lines[at].startsWith(QStringLiteral("\"时间：  ")));
            // Skips the opening quote and the six-character label, seven characters in all,
            // leaving the fifteen-digit number.
            const QString old = lines[at + 1].mid(7, 15);
            const QString region = old.left(6);
            const auto copy = std::find_if(Copies.begin(), Copies.end(),
                                           [&](const Copy &c) { return c.region == region; });
            QVERIFY2(copy != Copies.end(), qPrintable(lines[at + 1]));
            // Each copy's numbers must arrive in the order it confirmed them, with no gap and no
            // repeat.
            QCOMPARE(old, numberedOldNumber(region, nextIndex[region]));
            QCOMPARE(lines.mid(at + 1, 6), expectedLines(old, copy->address));
            ++nextIndex[region];
            if (!lastRegion.isEmpty() && region != lastRegion)
                ++turns;
            lastRegion = region;
        }
        for (const Copy &copy : Copies)
            QCOMPARE(nextIndex[copy.region], PerCopy);
        // Skipped, not passed: without at least one change of region, no interleaving was tested.
        if (turns == 0)
            QSKIP("the two copies did not confirm at the same time");
    }
};

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"
