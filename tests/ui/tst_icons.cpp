// The drawn icons: each offers the window icon sizes, and every size, those
// of the desktop menus too, comes out as the picture on a clear ground, drawn
// to the size asked for.

#include "ui/kit/icons.h"

#include <QImage>
#include <QTest>

using namespace qivaro::ui;

class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void everySizeIsDrawnOnAClearGround_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::newRow("main window") << icons::mainWindow();
        QTest::newRow("confirm") << icons::confirm();
        QTest::newRow("recent list") << icons::recentList();
        QTest::newRow("ask delete") << icons::askDelete();
        QTest::newRow("query") << icons::query();
        QTest::newRow("picture") << icons::picture();
        QTest::newRow("batch") << icons::batch();
    }
    void everySizeIsDrawnOnAClearGround()
    {
        QFETCH(QIcon, icon);
        QList<int> windowSizes;
        for (const QSize &size : icon.availableSizes())
            windowSizes.append(size.width());
        QCOMPARE(windowSizes, (QList<int>{16, 32, 48, 64}));
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size - 1, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
