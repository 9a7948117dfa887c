/*
 * Puts the status item, its menu, its hints and its pictures before a test desktop and checks what
 * a user or a panel would get. For the exported menu, a Panel hosts the item on a private session
 * bus; it has to exist before StartedHelper activates the item. Panel and helper share one thread,
 * so the calls between them run the event loop while they wait. The window tests wait until
 * something is really on the screen before they measure it or read its pixels. Several tests also
 * save their picture in the build folder for a look by eye.
 */
#include "helper/link/KLMainAppLink.h"
#include "helper/status/KLStatusMenuController.h"
#include "helper/status/KLStatusMenuDelegate.h"
#include "helper/status/StatusSpotlightController.h"
#include "helper/status/StatusSpotlightView.h"

#include "platform/tray/ui/StatusItem.h"

#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLUserDefaults.h"

#include "FakeMainApplication.h"
#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/NotificationServer.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/StatusNotifierWatcher.h"
#include "testsupport/TestPaths.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Gives fixed answers and ignores commands, for tests that look only at what is shown.
// CapturingDelegate builds on it and replaces just the capture command.
class QuietDelegate : public KLStatusMenuDelegate
{
public:
    bool appEnabled() const override { return true; }
    bool isDeviceInstallationInProgress() const override { return false; }
    bool canRecordScreen() const override { return false; }
    void rememberActiveApplication(bool) override {}
    void startCapture(KLCaptureKind, bool) override {}
    void startRecordingIntoLibrary(KLRecordKind) override {}
    void quitHelper() override {}
    void stopAndSaveRecording() override {}
    void pauseRecording() override {}
    void resumeRecording() override {}
    void cancelRecording() override {}
};

// Counts the captures the menu starts.
class CapturingDelegate : public QuietDelegate
{
public:
    // Stays empty until a command arrives, which lets the click test wait on it.
    QList<KLCaptureKind> captures;
    void startCapture(KLCaptureKind kind, bool) override { captures.append(kind); }
};

// Grabs from the screen, not from a widget, so the picture holds whatever lies on top there. The
// caller has to wait until its window is drawn.
QImage screenPart(const QRect &rect)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// Whether the picture shows the colour somewhere (a tolerance of a few steps).
bool shows(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One matching pixel is enough. Each channel may be off by up to 23, so for 0x20,
            // which is 32, values from 9 to 55 pass; this leaves room for smoothed edges.
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 24 && std::abs(pixel.green() - colour.green()) < 24
                && std::abs(pixel.blue() - colour.blue()) < 24)
                return true;
        }
    }
    return false;
}

// An item of a menu as the panel reads it over DBusMenu.
struct ExportedItem
{
    // The panel names the item by this number when it reports a click.
    int id = 0;
    QString label;
    // A list of combinations, each a list of key names, such as Control, Shift, 3.
    QList<QStringList> shortcut;
};

// The items of a GetLayout answer's layout (ia{sv}av), depth first.
void readLayout(const QDBusArgument &layout, QList<ExportedItem> &items)
{
    // A QDBusArgument is read like a stream, so the calls have to follow the signature exactly:
    // number, property map, then the array of children. Swapping two reads, or leaving out an end
    // call, would break the rest of the layout.
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    ExportedItem item { id, properties.value(QStringLiteral("label")).toString(), {} };
    if (properties.contains(QStringLiteral("shortcut"))) {
        // The property is a nested array that Qt leaves undecoded inside the variant, so it is
        // unpacked here by hand, one string list at a time.
        const QDBusArgument shortcut = properties.value(QStringLiteral("shortcut")).value<QDBusArgument>();
        shortcut.beginArray();
        while (!shortcut.atEnd()) {
            QStringList keys;
            shortcut >> keys;
            item.shortcut.append(keys);
        }
        shortcut.endArray();
    }
    // Appended before its children are read, which puts a parent ahead of its submenu in the flat
    // list.
    items.append(item);
    layout.beginArray();
    while (!layout.atEnd()) {
        // Children come wrapped in variants. What is inside has the same structure as the parent,
        // so the function calls itself on it.
        QDBusVariant child;
        layout >> child;
        readLayout(child.variant().value<QDBusArgument>(), items);
    }
    layout.endArray();
    layout.endStructure();
}

// A panel of the test's own on a session bus of its own: it hosts the status
// item and reads its menu as a desktop's panel does.
class Panel
{
public:
    Panel()
    {
        EXPECT_FALSE(mBus.address().isEmpty());
        // Has to happen before the helper starts, because the status item registers on the session
        // bus.
        mBus.useAsSessionBus();
        auto watcher = std::make_unique<StatusNotifierWatcher>();
        // The pointer is taken before the watcher is moved into the service. The service owns it
        // from then on, so mWatcher is good only as long as mService lives.
        mWatcher = watcher.get();
        mService = std::make_unique<BusService>(mBus.address(), StatusNotifierWatcher::kServiceName,
                                                StatusNotifierWatcher::kObjectPath, std::move(watcher));
        EXPECT_TRUE(mService->isServing());
    }
    // Qt keeps connections by name, and each Panel uses the same name. Without this, the next
    // Panel would be handed the old connection to a bus that is gone.
    ~Panel() { QDBusConnection::disconnectFromBus(QStringLiteral("panel")); }

    // The bus name of the first item registered, once one is.
    QString waitForItem() const
    {
        // An empty name means that no item registered in time; callers assert on it before they
        // make calls.
        if (!testsupport::processEventsUntil([this] { return !mWatcher->registeredStatusNotifierItems().isEmpty(); }))
            return {};
        // Entries start with the bus name, followed by the path: from ":1.5/StatusNotifierItem"
        // the part ":1.5" is kept.
        return mWatcher->registeredStatusNotifierItems().first().section(u'/', 0, 0);
    }
    // The item's answer to a call, served on this thread.
    QDBusMessage call(const QString &item, const QString &path, const QString &interface, const QString &method,
                      const QVariantList &arguments) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(item, path, interface, method);
        message.setArguments(arguments);
        // The item that answers lives on this same thread. A blocking call would wait for a reply
        // that the thread could never produce.
        const QDBusPendingCall pending = mProbe.asyncCall(message);
        testsupport::processEventsUntil([&pending] { return pending.isFinished(); });
        // If the wait ran out, this is an invalid message, so the callers' checks for a
        // ReplyMessage fail instead of reading an empty answer.
        return pending.reply();
    }
    // The path of the item's menu, told as that it opens, and its items.
    QString menuPath(const QString &item) const
    {
        const QDBusMessage path = call(item, kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                       { QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Menu") });
        EXPECT_EQ(path.type(), QDBusMessage::ReplyMessage) << path.errorMessage().toStdString();
        // The property arrives as a variant holding an object path, hence two steps of unwrapping.
        // After an error reply there is no argument, value(0) is an invalid variant and the path
        // ends up empty.
        return path.arguments().value(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    }
    // Follows a panel's order: AboutToShow first, which gives the program a chance to bring the
    // menu up to date, then GetLayout. Id 0 is the root, depth -1 asks for all levels and the
    // empty list for all properties.
    QList<ExportedItem> openMenu(const QString &item, const QString &path) const
    {
        EXPECT_EQ(call(item, path, kDBusMenu, QStringLiteral("AboutToShow"), { 0 }).type(), QDBusMessage::ReplyMessage);
        const QDBusMessage layout = call(item, path, kDBusMenu, QStringLiteral("GetLayout"), { 0, -1, QStringList() });
        EXPECT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
        QList<ExportedItem> items;
        // The answer is a revision number followed by the layout. The check keeps a failed call
        // from reading an argument that is not there.
        if (layout.arguments().size() > 1)
            readLayout(layout.arguments().at(1).value<QDBusArgument>(), items);
        return items;
    }

    inline static const QString kItemPath = QStringLiteral("/StatusNotifierItem");
    inline static const QString kDBusMenu = QStringLiteral("com.canonical.dbusmenu");

private:
    // Declared first, because mProbe's initializer reads the bus address before the constructor's
    // body runs.
    PrivateBus mBus;
    StatusNotifierWatcher *mWatcher = nullptr;
    std::unique_ptr<BusService> mService;
    QDBusConnection mProbe = QDBusConnection::connectToBus(mBus.address(), QStringLiteral("panel"));
};

// The helper as it starts, its main application away: its status item is shown.
struct StartedHelper
{
    // Activates the item straight away, so a bus and a panel, if the test wants one, have to be in
    // place before. The delegate stays the caller's and has to outlive this object.
    explicit StartedHelper(KLStatusMenuDelegate &delegate) : controller(link, delegate) { controller.activateStatusMenu(); }

    QTemporaryDir dir;
    helpertest::QuietApplication application;
    // Uses application and dir, so both have to stay declared above it, and the controller below
    // it.
    KLMainAppLink link { application, KLPendingActionQueue(dir.path()) };
    KLStatusMenuController controller;
};

// Finds the first label with this start, in the order of the layout, or gives null. The pointer
// leads into the caller's list, so that list has to be kept in a variable while the result is
// used.
const ExportedItem *itemLabelled(const QList<ExportedItem> &items, const QString &start)
{
    const auto found = std::find_if(items.cbegin(), items.cend(), [&start](const ExportedItem &entry) { return entry.label.startsWith(start); });
    return found == items.cend() ? nullptr : &*found;
}

// Looks through all top-level widgets of the process, because a menu that pops up is a window of
// its own and need not be known to the test.
bool ownMenuShows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) { return qobject_cast<const QMenu *>(window) && window->isVisible(); });
}

} // namespace

// The panel draws the menu from DBusMenu: a title is plain text there (a tab
// would show as it is), and the hot key is the item's shortcut.
TEST(ExportedStatusMenu, ThePanelReadsPlainTitlesAndTheHotKeysAsShortcuts)
{
    ASSERT_FALSE(ownDisplayName().isEmpty());
    const Panel panel;
    KLHotKeyRecord fullScreenKey = KLHotKeyRecord::withCombination(QStringLiteral("Shift+Ctrl+3"), 20, 0x120000);
    fullScreenKey.setShortcutCharacter(QStringLiteral("3"));
    KLHotKeyTable keys;
    keys.setRecord(QStringLiteral("Fullscreen Capture"), fullScreenKey);
    // Stored before the helper starts. Its main application is away, so the stored table is this
    // test's only source for the hot key.
    keys.store();

    QuietDelegate delegate;
    StartedHelper helper(delegate);
    const QString item = panel.waitForItem();
    ASSERT_FALSE(item.isEmpty());
    const QList<ExportedItem> items = panel.openMenu(item, panel.menuPath(item));

    const ExportedItem *fullScreen = itemLabelled(items, QStringLiteral("Capture Full Screen"));
    ASSERT_NE(fullScreen, nullptr);
    // The lookup compares only the start, this line the whole title: a label with the key text
    // appended after a tab would be found above and fail here.
    EXPECT_EQ(fullScreen->label, QStringLiteral("Capture Full Screen"));
    // The names are the ones DBusMenu uses, with Control first, although the record was made from
    // "Shift+Ctrl+3".
    EXPECT_EQ(fullScreen->shortcut, (QList<QStringList> { { QStringLiteral("Control"), QStringLiteral("Shift"), QStringLiteral("3") } }));
    for (const ExportedItem &entry : items)
        EXPECT_FALSE(entry.label.contains(u'\t')) << entry.label.toStdString();
    // Takes the item down while the panel and its bus are still there.
    helper.controller.removeStatusMenu();
}

// The panel's menu is the one that shows: an item clicked there runs its
// command, and a click the panel passes on to the item opens no menu window
// of the program's own (a Wayland compositor would make it an ordinary,
// tiled window). The desktop has a panel: nothing tells the user otherwise.
TEST(ExportedStatusMenu, AnItemClickedInThePanelsMenuRunsAndTheItemOpensNoMenuWindow)
{
    ASSERT_FALSE(ownDisplayName().isEmpty());
    const Panel panel;
    CapturingDelegate delegate;
    StartedHelper helper(delegate);
    const QString item = panel.waitForItem();
    ASSERT_FALSE(item.isEmpty());
    ASSERT_TRUE(helper.controller.statusItem()->hasHost());
    // With a host present the notice has not been given, so its flag must still be unset.
    EXPECT_FALSE(KLUserDefaults::boolForKey(KLStatusMenuController::kNoPanelNoticeShownKey));

    // Both ways in which a panel passes a click on are tried; the two numbers are the position of
    // the click.
    for (const QString &method : { QStringLiteral("Activate"), QStringLiteral("ContextMenu") }) {
        const QDBusMessage clicked = panel.call(item, Panel::kItemPath, QStringLiteral("org.kde.StatusNotifierItem"), method, { 20, 10 });
        ASSERT_EQ(clicked.type(), QDBusMessage::ReplyMessage) << clicked.errorMessage().toStdString();
        EXPECT_FALSE(ownMenuShows()) << qPrintable(method);
    }

    const QString path = panel.menuPath(item);
    const QList<ExportedItem> menu = panel.openMenu(item, path);
    const ExportedItem *fullScreen = itemLabelled(menu, QStringLiteral("Capture Full Screen"));
    ASSERT_NE(fullScreen, nullptr);
    // The arguments are the item's id, the kind of event, a data variant and a timestamp. The zero
    // is written 0u because the timestamp is unsigned, and D-Bus tells the types apart.
    const QDBusMessage event = panel.call(item, path, Panel::kDBusMenu, QStringLiteral("Event"),
                                          { fullScreen->id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u });
    ASSERT_EQ(event.type(), QDBusMessage::ReplyMessage) << event.errorMessage().toStdString();
    // The reply to Event does not tell that the command has run, so the test waits for the
    // delegate to hear of it.
    ASSERT_TRUE(testsupport::processEventsUntil([&delegate] { return !delegate.captures.isEmpty(); }));
    // Exactly one capture, of the right kind: the exported id led back to the right item and the
    // earlier clicks started nothing.
    EXPECT_EQ(delegate.captures, QList<KLCaptureKind> { KLCaptureKind::FullScreen });
    EXPECT_FALSE(ownMenuShows());
    helper.controller.removeStatusMenu();
}

// No panel shows status items (GNOME without an extension): the user is told
// once, ever, where the menu's commands are.
TEST(StatusItemWithoutPanel, TheUserIsToldOnceWhereTheCommandsAre)
{
    ASSERT_FALSE(ownDisplayName().isEmpty());
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    auto server = std::make_unique<NotificationServer>();
    // Kept before the server is moved into the service, which owns it from then on. It is read
    // until the end of the test, so the service must live that long.
    const NotificationServer *notifications = server.get();
    const BusService notificationService(bus.address(), NotificationServer::kServiceName, NotificationServer::kObjectPath,
                                         std::move(server));
    ASSERT_TRUE(notificationService.isServing());
    QuietDelegate delegate;
    {
        // The inner scope ends this helper, so that the one created after it stands for a new
        // start of the program with the same stored settings.
        StartedHelper helper(delegate);
        KLStatusMenuController &controller = helper.controller;
        ASSERT_FALSE(controller.statusItem()->hasHost());
        ASSERT_EQ(notifications->shown().size(), 1);
        EXPECT_TRUE(notifications->shown().first().summary.contains(QStringLiteral("no icon"))) << qPrintable(notifications->shown().first().summary);
        EXPECT_TRUE(notifications->shown().first().body.contains(QStringLiteral("Capture menu"))) << qPrintable(notifications->shown().first().body);
        // The flag is in the user defaults, not in the controller, and so it survives the restart
        // below.
        EXPECT_TRUE(KLUserDefaults::boolForKey(KLStatusMenuController::kNoPanelNoticeShownKey));
        // The item comes back after a recording.
        controller.removeStatusMenu();
        controller.activateStatusMenu();
    }
    const StartedHelper restarted(delegate);
    // The count covers both repeats: the item shown again by the same controller, and the second
    // start.
    EXPECT_EQ(notifications->shown().size(), 1) << "the notice is given once";
}

// Builds the link and the controller by hand instead of using StartedHelper, because the item is
// not to be activated here: the menu is opened directly as a window.
TEST(StatusScreens, TheStatusMenuAsTheUserOpensIt)
{
    ASSERT_FALSE(ownDisplayName().isEmpty());
    QTemporaryDir dir;
    helpertest::QuietApplication application;
    KLMainAppLink link(application, KLPendingActionQueue(dir.path()));
    QuietDelegate delegate;
    KLStatusMenuController controller(link, delegate);
    controller.hideUnUsedOptions(true);
    QMenu *menu = controller.menus().statusMenu.get();
    menu->popup(QPoint(40, 30));
    ASSERT_TRUE(testsupport::processEventsUntil([menu] { return menu->isVisible(); }));
    // The condition is never true, so this simply runs the event loop for 300 ms. A visible menu
    // need not be painted yet, and the grab would miss its texts.
    testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(300));
    const QImage shot = screenPart(menu->geometry());
    ASSERT_FALSE(shot.isNull());
    shot.save(testsupport::buildPath(QStringLiteral("tests/helper/status/x11/status-menu-under-xvfb.png")));
    EXPECT_GT(shot.height(), 200) << "every item is shown";
    // Looks at every second pixel in both directions. A menu painted as one blank area would give
    // hardly more than one colour.
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 4) << "the menu shows its texts";
    // The timed capture's title tells its delay.
    EXPECT_TRUE(controller.menus().timedFullScreenItem->text().contains(QStringLiteral("sec")));
    menu->hide();
}

TEST(StatusScreens, TheHintFadesInBesideTheItemAndCloses)
{
    ASSERT_FALSE(ownDisplayName().isEmpty());
    StatusSpotlightController hint;
    // Comes before the hint is shown, and the measured width has to include the 20 pixels.
    hint.widenBy(20);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The point is 40 pixels from the right edge, so the check that the frame lies inside the
    // screen is made where the hint is most likely to stick out.
    hint.showSpotlightAtPoint(QPoint(screen.right() - 40, 12));
    // The fade runs on the event loop. The limit stays just below 1, so the wait does not hang on
    // an exact floating-point value.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return hint.window()->windowOpacity() > 0.99; }));
    testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(200));
    const QRect frame = hint.window()->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << "kept inside the screen";
    EXPECT_EQ(frame.width(), StatusSpotlightController::kWidth + 20);
    const QImage shot = screenPart(frame);
    shot.save(testsupport::buildPath(QStringLiteral("tests/helper/status/x11/status-hint-under-xvfb.png")));
    EXPECT_TRUE(shows(shot, StatusSpotlightView::textColor())) << "the text in its colour";
    EXPECT_TRUE(hint.isAutoDisposeTimerActive());

    // A second request shows nothing new; closing stops the timer.
    hint.close();
    EXPECT_FALSE(hint.isAutoDisposeTimerActive());
    hint.showSpotlightAtPoint(QPoint(200, 200));
    EXPECT_FALSE(hint.window()->isVisible());
}

// The main window lies where the hint would go beside the item: the hint goes where it covers none of it.
TEST(StatusScreens, TheHintLeavesAWindowUnderTheItemUncovered)
{
    ASSERT_FALSE(ownDisplayName().isEmpty());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Pixmosa"));
    // Placed around the hint's point: on a screen 1280 wide, right() is 1279, the window covers x
    // 579 to 1278 and the point is at 1239, 12 pixels down.
    window.setGeometry(screen.right() - 700, 0, 700, 500);
    window.show();
    // Being visible is not enough: the window has to be exposed before its frame is read, since a
    // window manager may still move or decorate it.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return window.isVisible() && window.windowHandle()->isExposed(); }));
    const QRect frame = window.frameGeometry();
    StatusSpotlightController hint;
    // The first list in the second argument holds the frame to keep clear of; the second list is
    // left empty.
    hint.showSpotlightAtPoint(QPoint(screen.right() - 40, 12), { { frame }, {} });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return hint.window()->windowOpacity() > 0.99; }));
    const QRect placed = hint.window()->frameGeometry();
    EXPECT_FALSE(placed.intersects(frame)) << placed.x() << "," << placed.y();
    EXPECT_TRUE(screen.contains(placed));
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        testsupport::buildPath(QStringLiteral("tests/helper/status/x11/status-hint-beside-a-window.png")));
    hint.close();
}

TEST(StatusScreens, TheItemsPicturesOnLightAndDarkPanels)
{
    using Images = KLStatusItemImages;
    const struct
    {
        QColor panel;
        QColor text;
        bool dark;
    } panels[] = { { QColor(0xe8, 0xe8, 0xe8), QColor(0x20, 0x20, 0x20), false },
                   { QColor(0x2a, 0x2a, 0x2e), QColor(0xf0, 0xf0, 0xf0), true } };
    const Images::State states[] = { Images::Idle, Images::Recording, Images::RecordingGlow, Images::Paused };
    constexpr int kSize = 44;
    // Eight columns for four states, each with the menu closed and open, and one row for each
    // panel.
    QImage strip(kSize * 8, kSize * 2, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int row = 0; row < 2; ++row) {
        painter.fillRect(0, row * kSize, strip.width(), kSize, panels[row].panel);
        int column = 0;
        for (const Images::State state : states) {
            // Closed comes first, so column 0 is the idle picture with the menu closed, the cell
            // that the check at the end reads.
            for (const bool open : { false, true }) {
                const Images::Picture picture = Images::pictureForState(state, open, panels[row].dark);
                const QPixmap pixmap = Images::icon(picture, panels[row].text).pixmap(kSize, kSize);
                painter.drawPixmap(column * kSize, row * kSize, pixmap);
                ++column;
            }
        }
    }
    // The painter has to let go of the image before it is saved and read.
    painter.end();
    strip.save(testsupport::buildPath(QStringLiteral("tests/helper/status/x11/status-icons.png")));
    // The idle template reads on both panels: it is drawn in each panel's text colour.
    for (int row = 0; row < 2; ++row)
        EXPECT_TRUE(shows(strip.copy(0, row * kSize, kSize, kSize), panels[row].text)) << row;
}

// The theme's text colour need not suit the panel (a dark theme's light text
// over a light panel): the idle picture still stands out from the panel.
TEST(StatusScreens, TheIdlePictureReadsOnAPanelWhateverTheThemesTextColour)
{
    using Images = KLStatusItemImages;
    constexpr int kSize = 22;
    const QColor panels[] = { QColor(0xf4, 0xf4, 0xf4), QColor(0x1c, 0x1c, 0x1e) };
    const QColor texts[] = { QColor(0xf0, 0xf0, 0xf0), QColor(0x20, 0x20, 0x20) };
    QImage strip(kSize * 2, kSize * 2, QImage::Format_RGB32);
    QPainter painter(&strip);
    // Each row is a panel and each column a text colour, so two of the four cells pair a text
    // colour with a panel almost as light or as dark as itself.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            painter.fillRect(column * kSize, row * kSize, kSize, kSize, panels[row]);
            const QPixmap pixmap = Images::icon(Images::pictureForState(Images::Idle, false, false), texts[column]).pixmap(kSize, kSize);
            painter.drawPixmap(column * kSize, row * kSize, pixmap);
        }
    }
    painter.end();
    strip.save(testsupport::buildPath(QStringLiteral("tests/helper/status/x11/status-idle-any-text.png")));
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QImage cell = strip.copy(column * kSize, row * kSize, kSize, kSize);
            // Counts pixels whose lightness, from 0 to 255, is more than 120 away from the
            // panel's. On the light panel, 0xf4 or 244, that means below 124. The text colour 0xf0
            // is only 4 away, so a picture drawn in it unchanged would count nothing.
            int contrasting = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    contrasting += std::abs(cell.pixelColor(x, y).lightness() - panels[row].lightness()) > 120;
            // Twelve of the cell's 22 * 22 = 484 pixels are enough: the picture is made of thin
            // shapes, and their smoothed edges fall short of the limit.
            EXPECT_GE(contrasting, 12) << "panel " << row << ", text " << column;
        }
    }
}
