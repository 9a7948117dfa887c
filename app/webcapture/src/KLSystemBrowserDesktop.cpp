/*
 * Finds out which browsers the desktop has and reads the address shown in one by working its
 * window with keys. Program names, windows and the default browser are plain queries that keep no
 * state between calls. copyAddress is the active part: it saves the clipboard, brings the window
 * forward, types Ctrl+L and Ctrl+C, waits for the browser's text and puts the clipboard back. The
 * waiting runs short event loops, so other code of the application can run while an address is
 * being read.
 */
#include "app/webcapture/KLSystemBrowserDesktop.h"

#include "KLWebCaptureLog.h"

#include "platform/capture/KeyStrokeSender.h"
#include "platform/capture/WindowCatalog.h"
#include "platform/pasteboard/ClipboardSnapshot.h"
#include "platform/system/RunningPrograms.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr quint32 kKeysymL = 0x006c;
constexpr quint32 kKeysymC = 0x0063;
constexpr std::chrono::milliseconds kActivationLimit(1000);
constexpr std::chrono::milliseconds kCopyLimit(2000);
constexpr std::chrono::milliseconds kPollInterval(20);

// The places of mimeapps.list, the first one deciding.
QStringList mimeAppsFiles()
{
    // locateAll lists the user's directory before the system-wide ones, so the user's own choice
    // is met first.
    QStringList files = QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, QStringLiteral("mimeapps.list"));
    files += QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, QStringLiteral("mimeapps.list"));
    return files;
}

} // namespace

KLSystemBrowserDesktop::KLSystemBrowserDesktop() : mKeys(std::make_unique<platform::KeyStrokeSender>()) {}

KLSystemBrowserDesktop::~KLSystemBrowserDesktop() = default;

QStringList KLSystemBrowserDesktop::runningExecutableNames()
{
    return platform::RunningPrograms().runningExecutableNames();
}

QList<KLBrowserDesktop::Window> KLSystemBrowserDesktop::windows()
{
    QList<Window> windows;
    const platform::Result<QList<platform::WindowInfo>> listed = platform::WindowCatalog::shared().windows();
    if (!listed)
        return windows;
    for (const platform::WindowInfo &info : listed.value()) {
        // Override-redirect windows are such things as menus and tooltips. The catalog's order is
        // kept, because KLWebBrowserCaptureService takes the first window that fits.
        if (info.isOverrideRedirect || info.type != platform::WindowType::Normal)
            continue;
        windows.append({ info.id, info.ownerName, info.isVisible && !info.isMinimized });
    }
    return windows;
}

// Reads the key under [Default Applications] alone; the same key in another group is passed over.
// From "x-scheme-handler/http=firefox.desktop;chromium.desktop;" comes "firefox.desktop". An empty
// first entry does not end the search, and without a match the result is empty.
QString KLSystemBrowserDesktop::httpHandlerInMimeApps(const QString &text)
{
    bool inDefaults = false;
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inDefaults = line == QStringLiteral("[Default Applications]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inDefaults || equals < 0 || line.left(equals).trimmed() != QStringLiteral("x-scheme-handler/http"))
            continue;
        const QString first = line.mid(equals + 1).split(QLatin1Char(';')).first().trimmed();
        if (!first.isEmpty())
            return first;
    }
    return {};
}

QString KLSystemBrowserDesktop::defaultBrowserEntry()
{
    for (const QString &path : mimeAppsFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (const QString entry = httpHandlerInMimeApps(QString::fromUtf8(file.readAll())); !entry.isEmpty())
            return entry;
    }
    return {};
}

bool KLSystemBrowserDesktop::canCopyAddresses()
{
    return !mKeys->availability();
}

// The condition is tested before the deadline, so it is tried at least once even with a limit of
// zero. Between tries the nested loop lets window and clipboard events arrive, but holds back user
// input.
bool KLSystemBrowserDesktop::waitUntil(std::chrono::milliseconds limit, const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(kPollInterval, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

// typeCopyKeys has several early returns; saving and restoring out here puts the clipboard back
// after each of them.
std::optional<QString> KLSystemBrowserDesktop::copyAddress(quint32 window)
{
    const platform::ClipboardSnapshot saved = platform::ClipboardSnapshot::take();
    const std::optional<QString> address = typeCopyKeys(window);
    saved.restore();
    return address;
}

std::optional<QString> KLSystemBrowserDesktop::typeCopyKeys(quint32 window)
{
    if (const platform::Error error = mKeys->activate(window)) {
        qCWarning(lcWebCapture).noquote() << "the browser's window cannot be brought to the front:" << error.localizedDescription();
        return std::nullopt;
    }
    // A modifier the user still holds would join the typed keys: with Shift down, Ctrl+L would
    // arrive as Ctrl+Shift+L.
    if (!waitUntil(kActivationLimit, [&] { return mKeys->isActive(window) && !mKeys->modifiersHeld(); })) {
        qCWarning(lcWebCapture).noquote() << "the browser's window did not become the active one";
        return std::nullopt;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Emptied first, so that text copied earlier cannot be taken for the address.
    clipboard->clear(QClipboard::Clipboard);
    // Ctrl+L selects the text of the address bar and Ctrl+C copies that selection, so the order
    // matters.
    for (const quint32 key : { kKeysymL, kKeysymC }) {
        if (const platform::Error error = mKeys->typeControlKey(window, key)) {
            qCWarning(lcWebCapture).noquote() << "the address was not copied:" << error.localizedDescription();
            return std::nullopt;
        }
    }
    QString copied;
    const bool answered = waitUntil(kCopyLimit, [&] {
        // While this application owns the clipboard, its content is not the browser's answer.
        // Empty text keeps the wait going too.
        if (clipboard->ownsClipboard())
            return false;
        const QMimeData *content = clipboard->mimeData(QClipboard::Clipboard);
        copied = content && content->hasText() ? content->text().trimmed() : QString();
        return !copied.isEmpty();
    });
    if (!answered) {
        qCWarning(lcWebCapture).noquote() << "the browser copied no address";
        return std::nullopt;
    }
    return copied;
}
