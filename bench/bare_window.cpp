// bench_bare_window: the baseline of the start-up benchmark, a bare Qt Widgets
// window of the main window's size, ended by idleprobe.cpp once shown and idle.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Qivaro"));
    window.setFixedSize(212, 241); // 3180 x 3615 twips
    window.show();
    return application.exec();
}
