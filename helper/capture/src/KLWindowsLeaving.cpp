/*
 * Notes which windows are shown when it is built, and later calls back once they have left the
 * screen or the time limit has passed. It has to be built before the windows are hidden, since one
 * already hidden is not picked up.
 */
#include "helper/capture/KLWindowsLeaving.h"

#include <QGuiApplication>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcLeaving, "pixmosa.helper.capture")

} // namespace

KLWindowsLeaving::KLWindowsLeaving(platform::ScreenClearance &clearance, const QList<quint32> &otherWindows)
{
    QList<quint32> watched = otherWindows;
    for (QWindow *window : shownOwnWindows()) {
        // The id is stored beside the window because it is still needed once the window is gone.
        const auto id = quint32(window->winId());
        mOwnWindows.append({ window, id });
        watched.append(id);
    }
    mWatch = clearance.watch(watched);
}

void KLWindowsLeaving::whenGone(std::chrono::milliseconds limit, std::function<void()> gone)
{
    for (const auto &[window, id] : std::as_const(mOwnWindows)) {
        // A window still visible by now is not on its way out, so the watch is told to keep it.
        if (window && window->isVisible())
            mWatch->keep(id);
    }
    mWatch->whenCleared(limit, [limit, gone = std::move(gone)](bool cleared) {
        if (!cleared)
            qCInfo(lcLeaving).noquote() << "windows still showed after" << limit.count() << "ms; the capture goes on";
        gone();
    });
}

QList<QWindow *> KLWindowsLeaving::shownOwnWindows()
{
    QList<QWindow *> shown;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Tested for a handle because winId() would otherwise create a native window for it.
        if (window->isVisible() && window->handle())
            shown.append(window);
    }
    return shown;
}
