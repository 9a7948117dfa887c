// Qt WebEngine loaded as a module when the first view is asked for: nothing
// of it in the process before, the global share context made with it so that
// pages render with OpenGL, and a module that cannot load making no view.
#include "WebTestSupport.h"

#include "platform/web/ui/QtWebEngine.h"

#include "testsupport/LogCapture.h"

#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QScreen>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace webtest;
using ::testing::HasSubstr;

namespace {

bool mapsQtWebEngine()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// A page of one colour whose title is the user agent it was asked with and
// whether it has WebGL.
const QColor kPageColour(48, 128, 192);
const QUrl kUserAgentAndWebGLPage(
    QStringLiteral("data:text/html,<body style='background:rgb(48,128,192)'><script>"
                   "const gl = document.createElement('canvas').getContext('webgl');"
                   "document.title = navigator.userAgent + (gl ? ' webgl' : ' no webgl');</script></body>"));

// The colour the display shows at the middle of the widget.
QColor shownColour(const QWidget &widget)
{
    const QPoint middle = widget.mapToGlobal(widget.rect().center());
    return QGuiApplication::primaryScreen()->grabWindow(0, middle.x(), middle.y(), 1, 1).toImage().pixelColor(0, 0);
}

} // namespace

// Run in a process of its own, as ctest runs it: once Qt WebEngine is loaded it stays.
TEST(QtWebEngineLoading, TheEngineLoadsWithTheFirstViewAndItsPagesRenderWithOpenGL)
{
    if (mapsQtWebEngine())
        GTEST_SKIP() << "a view was made before in this process";
    TestWebPages pages;
    platform::WebEngine &web = platform::WebEngine::shared();
    ASSERT_TRUE(web.isAvailable()) << web.unavailableReason().toStdString();
    web.setUserAgent(QStringLiteral("PixmosaTest/1"));
    EXPECT_FALSE(mapsQtWebEngine());
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);

    // The other tests' pages render in software; the program's do not. The
    // engine turns WebGL off for a driver without graphics hardware, as the
    // test's display has; the page asks for WebGL only to tell whether the
    // engine renders with OpenGL.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").replace("--disable-gpu", "--ignore-gpu-blocklist"));
    testsupport::LogCapture log;
    ShownView shown;
    ASSERT_TRUE(shown.view);
    EXPECT_TRUE(mapsQtWebEngine());
    const QOpenGLContext *share = QOpenGLContext::globalShareContext();
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isValid());

    ASSERT_TRUE(shown.load(kUserAgentAndWebGLPage));
    EXPECT_EQ(shown.view->title(), QStringLiteral("PixmosaTest/1 webgl"));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return shownColour(*shown.view) == kPageColour; }))
        << shownColour(*shown.view).name().toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("initialized from a plugin"))) << log.messages().join('\n').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("OpenGL context creation failed")))
        << log.messages().join('\n').toStdString();
}

TEST(QtWebEngineLoading, AModuleThatIsMissingOrHoldsNoWebEngineMakesNoViewAndSaysWhy)
{
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("text.so"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a library\n") > 0);
    file.close();
    const QString imagePlugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqgif.so");
    ASSERT_TRUE(QFile::exists(imagePlugin));

    const struct
    {
        QString path;
        bool availableBeforeLoading;
        QString reason;
    } cases[] = {
        { folder.filePath(QStringLiteral("missing.so")), false, QStringLiteral("is missing") },
        { text, true, QStringLiteral("is no web engine") },
        { imagePlugin, true, QStringLiteral("is no web engine: org.qt-project.Qt.QImageIOHandlerFactoryInterface") },
    };
    for (const auto &module : cases) {
        SCOPED_TRACE(module.path.toStdString());
        platform::QtWebEngine web(module.path);
        EXPECT_EQ(web.isAvailable(), module.availableBeforeLoading);
        EXPECT_EQ(web.makeView(nullptr), nullptr);
        EXPECT_EQ(web.makePrivateView(nullptr), nullptr);
        EXPECT_EQ(web.makeOffscreenView({ 100, 100 }), nullptr);
        EXPECT_FALSE(web.isAvailable());
        EXPECT_THAT(web.unavailableReason().toStdString(), HasSubstr(module.path.toStdString()));
        EXPECT_THAT(web.unavailableReason().toStdString(), HasSubstr(module.reason.toStdString()));
    }
}
