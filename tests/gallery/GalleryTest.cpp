#include <testsupport/XvfbDisplay.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr int kScale = 2;

struct Palette
{
    const char *name;
    bool dark;
};

void PrintTo(const Palette &palette, std::ostream *stream)
{
    *stream << palette.name;
}

} // namespace

// The gallery on a real X server at two pixels per point, in one palette,
// with its menus, stacks and sheets opened: it draws a page of many colours
// in that palette, not a blank window. The photograph stays in the build
// folder.
class Gallery : public ::testing::TestWithParam<Palette>
{
};

TEST_P(Gallery, ShowsEveryControlOnAPageThatIsNotBlank)
{
    const Palette palette = GetParam();
    // Room for the window at its full size of 1240 × 900 points.
    XvfbDisplay display({ QSize(1280, 1024) * kScale, {} });
    ASSERT_TRUE(display.isRunning());
    QDir().mkpath(QStringLiteral(PIXMOSA_GALLERY_SCREENSHOTS));
    const QString file
        = QStringLiteral(PIXMOSA_GALLERY_SCREENSHOTS "/gallery-%1-%2x.png").arg(QLatin1String(palette.name)).arg(kScale);
    QFile::remove(file);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display.displayName()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(kScale));
    environment.insert(QStringLiteral("PIXMOSA_GALLERY_OPEN"), QStringLiteral("1"));
    QStringList arguments { QStringLiteral("--screenshot"), file };
    if (palette.dark)
        arguments.append(QStringLiteral("--dark"));
    QProcess gallery;
    gallery.setProcessEnvironment(environment);
    gallery.start(QStringLiteral(PIXMOSA_GALLERY), arguments);
    ASSERT_TRUE(gallery.waitForFinished(60000));
    EXPECT_EQ(gallery.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(gallery.exitCode(), 0) << gallery.readAllStandardError().toStdString();

    const QImage page(file);
    ASSERT_FALSE(page.isNull()) << file.toStdString();
    // Every section, two columns of them, at the scale asked for.
    EXPECT_GT(page.width(), 1000 * kScale);
    EXPECT_GT(page.height(), 3000 * kScale);
    // The ground is the palette's: light or dark.
    const QRgb ground = page.pixel(2, 2);
    EXPECT_EQ(qGray(ground) < 128, palette.dark) << qGray(ground);
    // The controls were drawn: many colours, and much of the page differs
    // from the ground.
    QSet<QRgb> colours;
    qsizetype differing = 0;
    qsizetype sampled = 0;
    for (int y = 0; y < page.height(); y += 3) {
        for (int x = 0; x < page.width(); x += 3) {
            const QRgb pixel = page.pixel(x, y);
            colours.insert(pixel);
            differing += pixel != ground;
            ++sampled;
        }
    }
    EXPECT_GT(colours.size(), 500);
    EXPECT_GT(differing, sampled / 10);
}

INSTANTIATE_TEST_SUITE_P(Palettes, Gallery, ::testing::Values(Palette { "light", false }, Palette { "dark", true }),
                         [](const ::testing::TestParamInfo<Palette> &palette) { return std::string(palette.param.name); });
