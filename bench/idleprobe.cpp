// Linked into a start-up benchmark program: once the program's first window
// is exposed on the screen and its event loop is about to wait for the next
// event (everything pending - painting included - done), prints the
// CLOCK_MONOTONIC time in nanoseconds as "idle NS" and ends the event loop.
// Hooked in when the QApplication is made, so the program's own main() runs
// unchanged.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {
class IdleProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_exposed && event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow *>(watched)->isExposed()) {
            m_exposed = true;
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                    &IdleProbe::idle, Qt::SingleShotConnection);
        }
        return false;
    }

private:
    void idle()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("idle %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    bool m_exposed = false;
};

void installIdleProbe()
{
    QCoreApplication::instance()->installEventFilter(new IdleProbe(QCoreApplication::instance()));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installIdleProbe)
