/*
 * Checks the layer scan in two ways: against the real source tree, which must come out without
 * findings, and against small trees planted on disk, where each test knows what to expect. A
 * planted test writes files with plant(), then calls findings(), which scans the planted root anew
 * and so covers what has been planted up to then. The tree lies under the test's current home and
 * is not cleared by the class, so files add up within a test, and a second plant() at the same
 * path replaces the first. Some expectations also fix the order of the findings.
 */
#include "LayerRule.h"

#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using layers::findLayerViolations;
using layers::LayerFinding;

namespace {

QString sourceRoot()
{
    return testsupport::sourcePath(QString());
}

// A source tree of the test's own, with one planted file.
class PlantedTree
{
public:
    // Only the path is set here; folders appear with the first plant(). Instances made under the
    // same current home share one folder, so a new object does not mean an empty tree.
    PlantedTree() : mRoot(testsupport::currentHome().path() + QStringLiteral("/tree")) {}

    // Writes the file from scratch, since WriteOnly alone truncates an existing one. The line may
    // itself hold several lines. A failed open ends only this method, because ASSERT_TRUE returns
    // from the function it stands in; the calling test goes on, though marked as failed.
    void plant(const QString &relativePath, const QString &line) const
    {
        const QString path = mRoot + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("// planted\n" + line.toUtf8() + "\n");
    }

    QList<LayerFinding> findings() const { return findLayerViolations(mRoot); }

private:
    QString mRoot;
};

// A sample and the rule that has to catch it. The table test wants exactly one finding per entry,
// so a sample that two rules match does not belong here.
struct PlantedCall
{
    const char *line;
    // Compared for equality with the finding's what, so rewording a rule means changing its
    // entries here too.
    const char *what;
};

// One planted line for every rule, as code outside the platform layer might write it.
const PlantedCall kPlantedCalls[] = {
    { "#include <unistd.h>", "an OS header" },
    { "#include <sys/xattr.h>", "an OS header" },
    { "#  include <fcntl.h>", "an OS header" },
    { "#include <csignal>", "an OS header" },
    { "const QString exe = QStringLiteral(\"/proc/%1/exe\");", "the proc file system" },
    { "QProcess job;", "a process started by hand" },
    { "#include <QProcess>", "a process started by hand" },
    { "#include <xcb/xcb.h>", "X11" },
    { "    xcb_flush(connection);", "X11" },
    { "#include <X11/Xlib.h>", "X11" },
    { "#include <plist/plist.h>", "libplist" },
    { "#include <QDBusConnection>", "D-Bus or GIO" },
    { "#include <QtDBus/QDBusMessage>", "D-Bus or GIO" },
    { "auto bus = QDBusConnection::sessionBus();", "D-Bus or GIO" },
    { "#include <gio/gio.h>", "D-Bus or GIO" },
    { "#include <libsecret/secret.h>", "D-Bus or GIO" },
    { "extern \"C\" {\n#include <libavformat/avformat.h>\n}", "FFmpeg" },
    { "#include <libswscale/swscale.h>", "FFmpeg" },
    { "#include <QMediaDevices>", "Qt Multimedia" },
    { "#include <QtMultimedia/QCameraDevice>", "Qt Multimedia" },
    { "#include <QAudioSource>", "Qt Multimedia" },
    { "  PRIVATE_LINKS Qt6::Multimedia)", "Qt Multimedia" },
    { "auto icon = std::make_unique<QSystemTrayIcon>();", "the tray icon" },
    { "#include <QWebEngineView>", "Qt WebEngine" },
    { "#include <QtWebEngineCore/QWebEnginePage>", "Qt WebEngine" },
    { "  PRIVATE_LINKS Qt6::WebEngineWidgets)", "Qt WebEngine" },
    { "    QWebEngineProfile *profile = nullptr;", "Qt WebEngine" },
    { "auto *manager = new QNetworkAccessManager(this);", "a network client" },
    { "#include <QSslSocket>", "a network client" },
    { "QUdpSocket probe;", "a network client" },
    { "#include <curl/curl.h>", "a network client" },
    { "#include <libssh2.h>", "a network client" },
    { "QTcpServer server;", "a network server or service discovery" },
    { "#include <QNetworkInformation>", "a network server or service discovery" },
    { "#include <avahi-client/publish.h>", "a network server or service discovery" },
    { "#include <pipewire/pipewire.h>", "PipeWire or PulseAudio" },
    { "#include <pulse/pulseaudio.h>", "PipeWire or PulseAudio" },
    { "#include <speex/speex_resampler.h>", "a signal-processing library" },
    { "#include <soxr.h>", "a signal-processing library" },
    { "#include <fftw3.h>", "a signal-processing library" },
    { "#include <mysofa.h>", "a signal-processing library" },
    { "#include <fontconfig/fontconfig.h>", "FreeType or fontconfig" },
    { "#include <sqlite3.h>", "SQLite" },
    { "#include <2geom/bezier-utils.h>", "lib2geom" },
};

} // namespace

TEST(LayerRule, OnlyThePlatformLayerTouchesTheSystem)
{
    // A wrong root could leave nothing to scan and give an empty report, which looks like success.
    // Asking for a folder that has to be there rules that out.
    ASSERT_TRUE(QFileInfo::exists(sourceRoot() + QStringLiteral("/shared"))) << qPrintable(sourceRoot());
    QStringList report;
    for (const LayerFinding &finding : findLayerViolations(sourceRoot()))
        report.append(finding.toString());
    EXPECT_TRUE(report.isEmpty()) << "Move these into a class of platform/:\n"
                                  << qPrintable(report.join(u'\n'));
}

TEST(LayerRule, FindsEveryKindOfPlantedCallOutsideThePlatformLayer)
{
    for (const PlantedCall &call : kPlantedCalls) {
        // Each round overwrites the same file in the same folder, so the sample of the round
        // before is gone and the count of one below holds. With a path per entry the findings
        // would pile up.
        const PlantedTree tree;
        tree.plant(QStringLiteral("shared/utilities/src/Planted.cpp"), QString::fromUtf8(call.line));
        const QList<LayerFinding> findings = tree.findings();
        // An ASSERT, because first() below needs a list that is not empty.
        ASSERT_EQ(findings.size(), 1) << call.line;
        EXPECT_EQ(findings.first().what, QString::fromUtf8(call.what)) << call.line;
        EXPECT_EQ(findings.first().file, QStringLiteral("shared/utilities/src/Planted.cpp"));
        EXPECT_GE(findings.first().line, 2) << call.line;
    }
}

TEST(LayerRule, ThePlatformLayerTestsAndTheSanctionedFoldersMay)
{
    const PlantedTree tree;
    tree.plant(QStringLiteral("platform/system/src/Allowed.cpp"), QStringLiteral("#include <unistd.h>"));
    tree.plant(QStringLiteral("platform/av/src/Allowed.cpp"), QStringLiteral("#include <libavcodec/avcodec.h>"));
    tree.plant(QStringLiteral("tests/shared/Allowed.cpp"), QStringLiteral("QProcess peer;"));
    tree.plant(QStringLiteral("bench/Allowed.cpp"), QStringLiteral("#include <fcntl.h>"));
    tree.plant(QStringLiteral("shared/database/src/Allowed.cpp"), QStringLiteral("#include <sqlite3.h>"));
    tree.plant(QStringLiteral("shared/geometry/src/Allowed.cpp"), QStringLiteral("#include <polyclipping/clipper.hpp>"));
    // Text that only looks like a call.
    tree.plant(QStringLiteral("app/shell/src/Words.cpp"), QStringLiteral("// starts the process; reads /proc"));
    // QProcessor starts with QProcess but is another word, so a pattern without a word boundary at
    // its end could report this line.
    tree.plant(QStringLiteral("helper/shell/src/Words.h"), QStringLiteral("class KLProcessor; // not a QProcessor"));
    EXPECT_TRUE(tree.findings().isEmpty());

    // A sanctioned library outside its folder is refused.
    tree.plant(QStringLiteral("shared/documents/src/Database.cpp"), QStringLiteral("#include <sqlite3.h>"));
    // The files planted above are still there, so a count of one shows both that this one is
    // refused and that the others still pass.
    ASSERT_EQ(tree.findings().size(), 1);
    EXPECT_EQ(tree.findings().first().file, QStringLiteral("shared/documents/src/Database.cpp"));
}

TEST(LayerRule, FfmpegStaysInTheMediaLibraryOfThePlatformLayer)
{
    const PlantedTree tree;
    tree.plant(QStringLiteral("platform/av/src/Decoder.cpp"), QStringLiteral("#include <libavformat/avformat.h>"));
    tree.plant(QStringLiteral("platform/capture/src/Recorder.cpp"), QStringLiteral("#include <libavcodec/avcodec.h>"));
    // Shares its first letters with platform/av: a plain prefix test on the path would let it
    // through, so allowed folders have to be matched as whole folder names.
    tree.plant(QStringLiteral("platform/avatar/src/Picture.cpp"), QStringLiteral("#include <libswscale/swscale.h>"));
    // The other rules leave platform/ to itself.
    tree.plant(QStringLiteral("platform/capture/src/Grabber.cpp"), QStringLiteral("#include <xcb/xcb.h>"));

    QStringList files;
    for (const LayerFinding &finding : tree.findings()) {
        EXPECT_EQ(finding.what, QStringLiteral("FFmpeg")) << qPrintable(finding.toString());
        files.append(finding.file);
    }
    // The order is that of the paths, avatar before capture, not the order of planting, in which
    // Recorder.cpp came first.
    EXPECT_EQ(files, QStringList({ QStringLiteral("platform/avatar/src/Picture.cpp"), QStringLiteral("platform/capture/src/Recorder.cpp") }));
}

TEST(LayerRule, TheTrayIconNetworkClientsAndTheWebEngineStayInTheirPlatformLibraries)
{
    const PlantedTree tree;
    tree.plant(QStringLiteral("platform/tray/ui/src/Item.cpp"), QStringLiteral("QSystemTrayIcon icon;"));
    tree.plant(QStringLiteral("platform/network/src/Client.cpp"), QStringLiteral("#include <QTcpSocket>"));
    tree.plant(QStringLiteral("platform/network/src/Upload.cpp"), QStringLiteral("#include <curl/curl.h>"));
    tree.plant(QStringLiteral("platform/devices/src/Cameras.cpp"), QStringLiteral("#include <QMediaDevices>"));
    tree.plant(QStringLiteral("platform/devices/CMakeLists.txt"), QStringLiteral("  PRIVATE_LINKS Qt6::Multimedia)"));
    EXPECT_TRUE(tree.findings().isEmpty());

    tree.plant(QStringLiteral("platform/web/ui/src/View.cpp"), QStringLiteral("#include <QWebEngineView>"));
    tree.plant(QStringLiteral("platform/web/ui/CMakeLists.txt"), QStringLiteral("  PRIVATE_LINKS Qt6::WebEngineWidgets)"));
    EXPECT_TRUE(tree.findings().isEmpty());

    // This file and the next two repeat kinds of use accepted above, but in sibling folders: being
    // under platform/ is not enough for them.
    tree.plant(QStringLiteral("platform/ui/src/Tray.cpp"), QStringLiteral("QSystemTrayIcon icon;"));
    tree.plant(QStringLiteral("platform/ipc/src/Peer.cpp"), QStringLiteral("QTcpSocket socket;"));
    tree.plant(QStringLiteral("platform/capture/src/Page.cpp"), QStringLiteral("#include <QWebEnginePage>"));
    tree.plant(QStringLiteral("app/webcapture/src/Browser.cpp"), QStringLiteral("QWebEngineView view;"));
    tree.plant(QStringLiteral("app/menus/CMakeLists.txt"), QStringLiteral("  PRIVATE_LINKS Qt6::Multimedia)"));
    QStringList found;
    for (const LayerFinding &finding : tree.findings())
        found.append(finding.file + QStringLiteral(": ") + finding.what);
    // Compared without sorting: app/ has to come before platform/, with the paths in order within
    // each, whatever the order of planting.
    EXPECT_EQ(found, QStringList({ QStringLiteral("app/menus/CMakeLists.txt: Qt Multimedia"), QStringLiteral("app/webcapture/src/Browser.cpp: Qt WebEngine"), QStringLiteral("platform/capture/src/Page.cpp: Qt WebEngine"), QStringLiteral("platform/ipc/src/Peer.cpp: a network client"), QStringLiteral("platform/ui/src/Tray.cpp: the tray icon") }));
}

// The timeline's model and commands include no views and no Qt Widgets, the
// timeline's views may include the model but not the video editor above
// them, and the video editor may include both.
TEST(LayerRule, TheTimelinesModelStaysBelowItsViewsAndTheEditor)
{
    struct Planted
    {
        const char *path;
        const char *line;
        const char *what; // none: allowed
    };
    // Allowed and refused files stand in one tree. Includes that go down pass, from
    // app/videoeditor to app/timeline to shared/timeline; those that go up are refused.
    const Planted planted[] = {
        { "shared/timeline/src/KLTimeline.cpp", "#include <QRectF>", nullptr },
        { "shared/timeline/src/KLTrackModel.cpp", "#include <QAbstractListModel>", nullptr },
        { "app/timeline/src/KLTimelineView.cpp", "#include \"shared/timeline/KLTimeline.h\"\n#include <QWidget>", nullptr },
        { "app/videoeditor/src/KLEditor.cpp", "#include \"app/timeline/KLTimelineView.h\"\n#include \"shared/timeline/KLTimeline.h\"", nullptr },
        { "shared/timeline/src/KLCutCommand.cpp", "#include <QWidget>", "Qt Widgets in the timeline's model" },
        { "shared/timeline/src/KLTrack.cpp", "#include \"app/timeline/KLTimelineView.h\"", "a view in the timeline's model or commands" },
        { "shared/timeline/src/KLSelection.cpp", "#include \"platform/ui/View.h\"", "a view in the timeline's model or commands" },
        { "app/timeline/src/KLRuler.cpp", "#include \"app/videoeditor/KLVideoEditorViewController.h\"", "the video editor in the timeline's views" },
    };
    const PlantedTree tree;
    QStringList expected;
    for (const Planted &p : planted) {
        tree.plant(QString::fromUtf8(p.path), QString::fromUtf8(p.line));
        // A file without a what adds nothing to the expected list, so a finding for it makes the
        // final comparison fail.
        if (p.what)
            expected.append(QString::fromUtf8(p.path) + QStringLiteral(": ") + QString::fromUtf8(p.what));
    }
    // The build file links are read too.
    tree.plant(QStringLiteral("shared/timeline/CMakeLists.txt"), QStringLiteral("  PUBLIC_LINKS app_timeline Qt6::Widgets)"));
    // One line, two findings: Qt6::Widgets breaks one rule and app_timeline the other, so the scan
    // may not stop at the first rule that matches a line.
    expected << QStringLiteral("shared/timeline/CMakeLists.txt: Qt Widgets in the timeline's model")
             << QStringLiteral("shared/timeline/CMakeLists.txt: a view in the timeline's model or commands");
    QStringList found;
    for (const LayerFinding &finding : tree.findings())
        found.append(finding.file + QStringLiteral(": ") + finding.what);
    // Sorted on both sides because expected follows the table, not the order of the scan.
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected);
}
