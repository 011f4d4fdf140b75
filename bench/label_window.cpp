// bench_label_window: a second baseline for the start-up benchmark, the bare
// window with one line of Chinese text in it. Any text makes Qt read the
// system's font list and open a font with Chinese characters, which a window
// with no text skips; this shows what that costs on its own.

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("旧身份证号："));
    window.setWindowTitle(QStringLiteral("Qivaro"));
    window.setFixedSize(212, 241); // 3180 x 3615 twips
    window.show();
    return application.exec();
}
