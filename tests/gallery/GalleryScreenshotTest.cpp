/*
 * Runs the gallery program as a child process on a virtual X display and judges the pictures it
 * saves. One run with --list gives the page titles; then each title gets a run of its own, which
 * must end normally and leave a readable image, big enough for its scale and with more than 50
 * sampled colours. The display has to be running and in use before the first child starts, because
 * the children copy this process's environment.
 */
#include <testsupport/XvfbDisplay.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Skipping empty parts keeps the newline after the last title from adding an empty one. A run that
// gives no output yields an empty list, which stops the caller's test.
QStringList pageTitles()
{
    QProcess gallery;
    gallery.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    gallery.start(QStringLiteral(PIXMOSA_GALLERY), { QStringLiteral("--list") });
    EXPECT_TRUE(gallery.waitForFinished(30000));
    return QString::fromUtf8(gallery.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Every page in one palette at one scale.
class Gallery : public ::testing::TestWithParam<std::pair<bool, int>>
{
};

TEST_P(Gallery, EveryPageDrawsOnX11)
{
    const auto [dark, scale] = GetParam();
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    display.useAsDisplay();
    const QStringList titles = pageTitles();
    ASSERT_FALSE(titles.isEmpty());
    QDir().mkpath(QStringLiteral(PIXMOSA_GALLERY_SCREENSHOTS));
    for (const QString &title : titles) {
        // The title is copied because replace() works in place and the real title is still needed
        // for --page. "Push buttons" in dark at scale 2 ends in "/Push-buttons-dark-2x.png".
        const QString file = QStringLiteral(PIXMOSA_GALLERY_SCREENSHOTS "/%1-%2-%3x.png")
                                 .arg(QString(title).replace(QLatin1Char(' '), QLatin1Char('-')))
                                 .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                 .arg(scale);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        environment.insert(QStringLiteral("PIXMOSA_GALLERY_OPEN"), QStringLiteral("1"));
        QStringList arguments { QStringLiteral("--page"), title, QStringLiteral("--screenshot"), file };
        if (dark)
            arguments.append(QStringLiteral("--dark"));
        QProcess gallery;
        gallery.setProcessEnvironment(environment);
        gallery.start(QStringLiteral(PIXMOSA_GALLERY), arguments);
        // A timeout ends the test for this palette and scale; a bad exit status or code below is
        // only recorded.
        ASSERT_TRUE(gallery.waitForFinished(60000)) << title.toStdString();
        EXPECT_EQ(gallery.exitStatus(), QProcess::NormalExit) << title.toStdString();
        EXPECT_EQ(gallery.exitCode(), 0) << title.toStdString() << gallery.readAllStandardError().toStdString();
        const QImage shot(file);
        ASSERT_FALSE(shot.isNull()) << file.toStdString();
        // The window at the scale asked for: Xvfb's screen is 1280 × 1024
        // pixels, so at twice the scale the window takes what fits.
        EXPECT_GE(shot.width(), 600 * scale) << file.toStdString();
        // At scale 2 the bounds are 1200 × 960 pixels, which the screen can still hold.
        EXPECT_GE(shot.height(), 480 * scale) << file.toStdString();
        // The page's controls were drawn: many colours, not a blank window.
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3)
                colours.insert(shot.pixel(x, y));
        EXPECT_GT(colours.size(), 50) << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(PalettesAndScales, Gallery,
                         ::testing::Values(std::pair { false, 1 }, std::pair { true, 1 }, std::pair { false, 2 },
                                           std::pair { true, 2 }));
