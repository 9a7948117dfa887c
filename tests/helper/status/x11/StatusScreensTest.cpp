#include "helper/link/KLMainAppLink.h"
#include "helper/status/KLStatusMenuController.h"
#include "helper/status/KLStatusMenuDelegate.h"
#include "helper/status/StatusSpotlightController.h"
#include "helper/status/StatusSpotlightView.h"

#include "shared/defaults/KLHotKeyTable.h"

#include "FakeMainApplication.h"
#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/StatusNotifierWatcher.h"
#include "testsupport/TestPaths.h"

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

QImage screenPart(const QRect &rect)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// Whether the picture shows the colour somewhere (a tolerance of a few steps).
bool shows(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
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
    QString label;
    QList<QStringList> shortcut;
};

// The items of a GetLayout answer's layout (ia{sv}av), depth first.
void readLayout(const QDBusArgument &layout, QList<ExportedItem> &items)
{
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    ExportedItem item { properties.value(QStringLiteral("label")).toString(), {} };
    if (properties.contains(QStringLiteral("shortcut"))) {
        const QDBusArgument shortcut = properties.value(QStringLiteral("shortcut")).value<QDBusArgument>();
        shortcut.beginArray();
        while (!shortcut.atEnd()) {
            QStringList keys;
            shortcut >> keys;
            item.shortcut.append(keys);
        }
        shortcut.endArray();
    }
    items.append(item);
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        readLayout(child.variant().value<QDBusArgument>(), items);
    }
    layout.endArray();
    layout.endStructure();
}

// The tray item is served on this thread: the answer comes while events are processed.
QDBusMessage callServedHere(const QDBusConnection &bus, const QDBusMessage &call)
{
    const QDBusPendingCall pending = bus.asyncCall(call);
    testsupport::processEventsUntil([&pending] { return pending.isFinished(); });
    return pending.reply();
}

} // namespace

// The panel draws the menu from DBusMenu: a title is plain text there (a tab
// would show as it is), and the hot key is the item's shortcut.
TEST(ExportedStatusMenu, ThePanelReadsPlainTitlesAndTheHotKeysAsShortcuts)
{
    ASSERT_FALSE(ownDisplayName().isEmpty());
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    auto watcher = std::make_unique<StatusNotifierWatcher>();
    const StatusNotifierWatcher *panel = watcher.get();
    const BusService panelService(bus.address(), StatusNotifierWatcher::kServiceName, StatusNotifierWatcher::kObjectPath,
                                  std::move(watcher));
    ASSERT_TRUE(panelService.isServing());
    KLHotKeyRecord fullScreenKey = KLHotKeyRecord::withCombination(QStringLiteral("Shift+Ctrl+3"), 20, 0x120000);
    fullScreenKey.setShortcutCharacter(QStringLiteral("3"));
    KLHotKeyTable keys;
    keys.setRecord(QStringLiteral("Fullscreen Capture"), fullScreenKey);
    keys.store();

    QTemporaryDir dir;
    helpertest::QuietApplication application;
    KLMainAppLink link(application, KLPendingActionQueue(dir.path()));
    QuietDelegate delegate;
    KLStatusMenuController controller(link, delegate);
    controller.activateStatusMenu();
    ASSERT_TRUE(testsupport::processEventsUntil([panel] { return !panel->registeredStatusNotifierItems().isEmpty(); }));

    // The panel finds the menu through the item, tells it that it opens, and reads it.
    const QDBusConnection probe = QDBusConnection::connectToBus(bus.address(), QStringLiteral("panel"));
    const QString item = panel->registeredStatusNotifierItems().first().section(u'/', 0, 0);
    QDBusMessage getMenu = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    getMenu << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QDBusMessage menuPath = callServedHere(probe, getMenu);
    ASSERT_EQ(menuPath.type(), QDBusMessage::ReplyMessage) << menuPath.errorMessage().toStdString();
    const QString path = menuPath.arguments().first().value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    const QString dbusMenu = QStringLiteral("com.canonical.dbusmenu");
    QDBusMessage aboutToShow = QDBusMessage::createMethodCall(item, path, dbusMenu, QStringLiteral("AboutToShow"));
    aboutToShow << 0;
    ASSERT_EQ(callServedHere(probe, aboutToShow).type(), QDBusMessage::ReplyMessage);
    QDBusMessage getLayout = QDBusMessage::createMethodCall(item, path, dbusMenu, QStringLiteral("GetLayout"));
    getLayout << 0 << -1 << QStringList();
    const QDBusMessage layout = callServedHere(probe, getLayout);
    ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
    QList<ExportedItem> items;
    readLayout(layout.arguments().at(1).value<QDBusArgument>(), items);

    const auto fullScreen = std::find_if(items.cbegin(), items.cend(),
                                         [](const ExportedItem &entry) { return entry.label.startsWith(QStringLiteral("Capture Full Screen")); });
    ASSERT_NE(fullScreen, items.cend());
    EXPECT_EQ(fullScreen->label, QStringLiteral("Capture Full Screen"));
    EXPECT_EQ(fullScreen->shortcut, (QList<QStringList> { { QStringLiteral("Control"), QStringLiteral("Shift"), QStringLiteral("3") } }));
    for (const ExportedItem &entry : items)
        EXPECT_FALSE(entry.label.contains(u'\t')) << entry.label.toStdString();
    controller.removeStatusMenu();
    QDBusConnection::disconnectFromBus(QStringLiteral("panel"));
}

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
    testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(300));
    const QImage shot = screenPart(menu->geometry());
    ASSERT_FALSE(shot.isNull());
    shot.save(testsupport::buildPath(QStringLiteral("tests/helper/status/x11/status-menu-under-xvfb.png")));
    EXPECT_GT(shot.height(), 200) << "every item is shown";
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
    hint.widenBy(20);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    hint.showSpotlightAtPoint(QPoint(screen.right() - 40, 12));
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
    window.setGeometry(screen.right() - 700, 0, 700, 500);
    window.show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return window.isVisible() && window.windowHandle()->isExposed(); }));
    const QRect frame = window.frameGeometry();
    StatusSpotlightController hint;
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
    QImage strip(kSize * 8, kSize * 2, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int row = 0; row < 2; ++row) {
        painter.fillRect(0, row * kSize, strip.width(), kSize, panels[row].panel);
        int column = 0;
        for (const Images::State state : states) {
            for (const bool open : { false, true }) {
                const Images::Picture picture = Images::pictureForState(state, open, panels[row].dark);
                const QPixmap pixmap = Images::icon(picture, panels[row].text).pixmap(kSize, kSize);
                painter.drawPixmap(column * kSize, row * kSize, pixmap);
                ++column;
            }
        }
    }
    painter.end();
    strip.save(testsupport::buildPath(QStringLiteral("tests/helper/status/x11/status-icons.png")));
    // The idle template reads on both panels: it is drawn in each panel's text colour.
    for (int row = 0; row < 2; ++row)
        EXPECT_TRUE(shows(strip.copy(0, row * kSize, kSize, kSize), panels[row].text)) << row;
}
