/*
 * Picks one font family the first time songFont is called and reuses it for every later size. The
 * family is the first installed name from a fixed list, matched case-insensitively, else the first
 * Simplified Chinese family, else none, which leaves Qt's default family.
 */
#include "ui/kit/songfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace qivaro::ui {

namespace {
QString chooseFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const char *wanted : {"宋体", "SimSun", "NSimSun", "AR PL UMing CN", "AR PL SungtiL GB"}) {
        const QString family = QString::fromUtf8(wanted);
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? QString() : chinese.first();
}
} // namespace

QFont songFont(qreal pointSize)
{
    static const QString family = chooseFamily();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace qivaro::ui
