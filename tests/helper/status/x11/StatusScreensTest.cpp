#include "helper/link/KLMainAppLink.h"
#include "helper/status/KLStatusMenuController.h"
#include "helper/status/KLStatusMenuDelegate.h"
#include "helper/status/StatusSpotlightController.h"
#include "helper/status/StatusSpotlightView.h"

#include "FakeMainApplication.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/TestPaths.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class QuietDelegate : public KLStatusMenuDelegate
{
public:
    bool appEnabled() const override { return true; }
    bool isDeviceInstallationInProgress() const override { return false; }
    void rememberActiveApplication(bool) override {}
    void startCapture(qint32) override {}
    void startRecordingIntoLibrary(qint32) override {}
    void quitHelper() override {}
    void stopAndSaveRecording() override {}
    void pauseOrResumeRecordingTemp(qint32) override {}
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

} // namespace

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
