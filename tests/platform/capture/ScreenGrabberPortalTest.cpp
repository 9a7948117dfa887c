/*
 * Drives ScreenGrabberPortal through a fake screenshot portal on a private session bus. A test
 * saves a known picture the size of the main screen, has PortalSetup::serve() put up a portal that
 * answers with a given code and file name, then checks what the grab cut out, which error it gave
 * or which files are left. One picture pixel stands for one point, so expected cuts can be worked
 * out by hand; grab rectangles count y upwards from the bottom of the screen, pictures count rows
 * downwards.
 */
#include "platform/capture/ScreenGrabberPortal.h"

#include "platform/capture/CaptureError.h"
#include "testsupport/BusService.h"
#include "testsupport/FakeScreenshotPortal.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

using platform::ScreenGrabberPortal;

namespace {

// A picture of the whole desktop as the portal would save it: grey, with a
// red band 20 pixels high at the top and a blue square at the bottom left.
QImage desktopPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(0xff808080);
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, size.width(), 20), Qt::red);
    painter.fillRect(QRect(0, size.height() - 50, 50, 50), Qt::blue);
    return picture;
}

struct PortalSetup
{
    PortalSetup()
    {
        // Temporary files in a folder of their own, the user's pictures elsewhere.
        const QDir home(QDir::homePath());
        home.mkpath(QStringLiteral("temporary"));
        home.mkpath(QStringLiteral("runtime"));
        home.mkpath(QStringLiteral("Pictures"));
        // QDir::tempPath() reads TMPDIR, so temporary paths asked for from here on lie in this
        // folder. The variables belong to the process and outlast the setup.
        qputenv("TMPDIR", home.filePath(QStringLiteral("temporary")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toUtf8());
        screenSize = QGuiApplication::primaryScreen()->geometry().size();
    }

    bool serve(uint code, const QString &file)
    {
        // The old service goes first; otherwise it would still be on the bus while the new one is
        // built, as assignment destroys it only afterwards.
        service.reset();
        service = std::make_unique<BusService>(bus.address(), ScreenGrabberPortal::kServiceName,
                                               QStringLiteral("/org/freedesktop/portal/desktop"), std::make_unique<FakeScreenshotPortal>(code, file));
        return service->isServing();
    }

    QString writePicture(const QString &path) const
    {
        desktopPicture(screenSize).save(path, "PNG");
        return path;
    }

    // Declared before the service, so that it outlives it on destruction.
    PrivateBus bus;
    std::unique_ptr<BusService> service;
    QSize screenSize;
};

} // namespace

TEST(ScreenGrabberPortal, CutsTheRectangleOutOfThePortalsScreenshot)
{
    PortalSetup setup;
    const QString temporary = QDir(QDir::tempPath()).filePath(QStringLiteral("Screenshot.png"));
    ASSERT_TRUE(setup.serve(0, setup.writePicture(temporary)));
    EXPECT_EQ(ScreenGrabberPortal::unavailableReason(setup.bus.address()), QString());

    ScreenGrabberPortal grabber(setup.bus.address());
    const int height = setup.screenSize.height();
    // The bottom-left corner of the main display is the origin.
    const platform::Result<QImage> corner = grabber.grabRect(QRectF(0, 0, 60, 60), false);
    ASSERT_TRUE(corner.ok()) << corner.error().localizedDescription().toStdString();
    // The lowest 60 points are the rows from height - 60 on. The blue square, 50 pixels each way,
    // starts at row 10 of the cut, so (5, 55) is inside it and (55, 5) is grey.
    EXPECT_EQ(*corner, desktopPicture(setup.screenSize).copy(0, height - 60, 60, 60));
    EXPECT_EQ(corner->pixel(5, 55), 0xff0000ffu);
    EXPECT_EQ(corner->pixel(55, 5), 0xff808080u);
    // The portal's file was a temporary one and is gone.
    EXPECT_FALSE(QFile::exists(temporary));
}

TEST(ScreenGrabberPortal, RemovesOnlyTemporaryFilesOfItsOwn)
{
    struct Case
    {
        const char *what;
        QString file;    // what the portal names
        QString picture; // where the picture lies
    };
    const QDir home(QDir::homePath());
    const QString kept = home.filePath(QStringLiteral("Pictures/Screenshot.png"));
    const QString link = QDir(QDir::tempPath()).filePath(QStringLiteral("link.png"));
    PortalSetup setup;
    for (const Case &c : { Case { "the user's pictures", kept, kept },
                           Case { "a link in the temporary folder", link, kept } }) {
        SCOPED_TRACE(c.what);
        setup.writePicture(c.picture);
        if (c.file != c.picture) {
            // Makes c.file a link that leads to the picture: the portal then names one path while
            // the pixels lie at another.
            ASSERT_TRUE(QFile::link(c.picture, c.file));
        }
        ASSERT_TRUE(setup.serve(0, c.file));
        ScreenGrabberPortal grabber(setup.bus.address());
        ASSERT_TRUE(grabber.grabRect(QRectF(0, 0, 10, 10), false).ok());
        EXPECT_TRUE(QFile::exists(c.picture));
        // Clears the way for the next case, which writes its picture anew; in the first case this
        // is the picture itself.
        QFile::remove(c.file);
    }
}

TEST(ScreenGrabberPortal, RefusalsAndCancelsAreClearErrors)
{
    struct Case
    {
        const char *what;
        uint code;
        qint64 error;
    };
    PortalSetup setup;
    for (const Case &c : { Case { "cancelled", 1, platform::kCaptureCancelled },
                           Case { "refused", 2, platform::kCaptureRefused } }) {
        SCOPED_TRACE(c.what);
        // No file goes with these answers, and each round puts up a new service on the same bus.
        ASSERT_TRUE(setup.serve(c.code, QString()));
        ScreenGrabberPortal grabber(setup.bus.address());
        const platform::Result<QImage> answer = grabber.grabRect(QRectF(0, 0, 10, 10), false);
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error().code(), c.error);
    }
}

TEST(ScreenGrabberPortal, RefusesWhatThePortalCannotPicture)
{
    PortalSetup setup;
    // The portal would answer with a good picture, so the errors below come from what is asked for
    // and not from a failing service.
    ASSERT_TRUE(setup.serve(0, setup.writePicture(QDir(QDir::tempPath()).filePath(QStringLiteral("s.png")))));
    ScreenGrabberPortal grabber(setup.bus.address());
    EXPECT_EQ(grabber.capabilities(), platform::ScreenGrabber::kGrabsRectangles);
    EXPECT_EQ(grabber.grabRect(QRectF(0, 0, 10, 10), true).error().code(), platform::kCaptureUnsupported);
    EXPECT_EQ(grabber.grabWindow(42, {}, false).error().code(), platform::kCaptureUnsupported);
    EXPECT_EQ(grabber.pointerImage().error().code(), platform::kCaptureUnsupported);
    EXPECT_EQ(grabber.grabRect(QRectF(-5000, 0, 10, 10), false).error().code(), platform::kCaptureNothingToGrab);
}

TEST(ScreenGrabberPortal, ASessionBusWithoutAPortalCannotServe)
{
    PrivateBus bus;
    // Here the bus runs but nothing on it owns the portal's name; in the next check the bus itself
    // cannot be reached. Both have to give a reason that is not empty.
    EXPECT_NE(ScreenGrabberPortal::unavailableReason(bus.address()), QString());
    EXPECT_NE(ScreenGrabberPortal::unavailableReason(QStringLiteral("unix:path=/nonexistent/bus")), QString());
}
