/*
 * Searches the source tree for libraries and classes used outside the folders meant to hold them.
 * treeFiles lists the paths, scanFile holds each line of a file against the rules of layerRules,
 * and isAllowed decides from the path alone whether a match is a finding. Lines are matched one by
 * one as they stand, comments included, so a pattern cannot reach over a line break.
 */
#include "LayerRule.h"

#include <QDirIterator>

#include <QFile>
#include <QTextStream>
#include <algorithm>

namespace layers {

namespace {

// Build files too, for the libraries a target links.
const QStringList kSourceSuffixes = { QStringLiteral("*.h"), QStringLiteral("*.hpp"), QStringLiteral("*.cpp"),
                                      QStringLiteral("*.cc"), QStringLiteral("*.in"), QStringLiteral("CMakeLists.txt") };

// The argument is a piece of regular expression, so dots in it need escaping. It is matched as a
// prefix, with no closing bracket: libav covers <libavcodec/avcodec.h>. The group keeps its
// alternatives behind the include.
QRegularExpression includeOf(const QString &headers)
{
    return QRegularExpression(QStringLiteral(R"(^\s*#\s*include\s*[<"](%1))").arg(headers));
}

// Whole words: QProcess matches, QProcessEnvironment does not.
QRegularExpression word(const QString &words)
{
    return QRegularExpression(QStringLiteral(R"(\b(%1)\b)").arg(words));
}

const QString kPlatformFolder = QStringLiteral("platform");

bool isInFolder(const QString &file, const QStringList &folders)
{
    // The added slash keeps a folder from covering a longer name: app takes in app/x.cpp but not
    // apps/x.cpp. An empty list covers nothing.
    return std::any_of(folders.cbegin(), folders.cend(),
                       [&file](const QString &folder) { return file.startsWith(folder + QLatin1Char('/')); });
}

// Denied folders, when given, decide alone: the file is allowed anywhere else, and the other two
// fields are not looked at. Otherwise platform/ is free unless platformKeepsIt is set, which
// narrows the rule to the listed folders. So an FFmpeg include passes in platform/av but is a
// finding in platform/audio.
bool isAllowed(const LayerRule &rule, const QString &file)
{
    if (!rule.deniedFolders.isEmpty())
        return !isInFolder(file, rule.deniedFolders);
    if (file.startsWith(kPlatformFolder + QLatin1Char('/')) && !rule.platformKeepsIt)
        return true;
    return isInFolder(file, rule.allowedFolders);
}

void scanFile(const QString &root, const QString &relativePath, QList<LayerFinding> &findings)
{
    QFile file(root + QLatin1Char('/') + relativePath);
    // A file that cannot be opened adds no finding.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    int lineNumber = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        ++lineNumber;
        // The loop does not stop at the first match, so one line can give a finding for several
        // rules.
        for (const LayerRule &rule : layerRules()) {
            if (rule.pattern.match(line).hasMatch() && !isAllowed(rule, relativePath))
                findings.append({ relativePath, lineNumber, rule.what, line.trimmed() });
        }
    }
}

} // namespace

QString LayerFinding::toString() const
{
    // The source text goes in with the last call, together with what, so a %1 inside it is not
    // taken for a place marker.
    return QStringLiteral("%1:%2: %3: %4").arg(file).arg(line).arg(what, text);
}

const QList<LayerRule> &layerRules()
{
    // Each row gives the label, the pattern, the allowed folders, then optionally platformKeepsIt
    // and the denied folders. Where patterns are joined with |, the line-start anchor belongs to
    // the include part alone; the other part matches anywhere in a line, which is how link names
    // such as Qt6::Multimedia in build files are caught. An empty allowed list without denied
    // folders leaves the use to platform/.
    static const QList<LayerRule> rules = {
        { QStringLiteral("an OS header"),
          includeOf(QStringLiteral(R"(sys/|unistd\.h|fcntl\.h|pwd\.h|grp\.h|poll\.h|signal\.h|csignal|dlfcn\.h|)"
                                   R"(spawn\.h|dirent\.h|termios\.h|pthread\.h|sched\.h|netdb\.h|ifaddrs\.h|)"
                                   R"(netinet/|arpa/|net/|linux/)")),
          {} },
        { QStringLiteral("the proc file system"), QRegularExpression(QStringLiteral(R"("/proc\b)")), {} },
        { QStringLiteral("a process started by hand"), word(QStringLiteral("QProcess")), {} },
        { QStringLiteral("X11"),
          QRegularExpression(includeOf(QStringLiteral("xcb/|X11/|xkbcommon/")).pattern() + QStringLiteral(R"(|\bxcb_\w+\s*\(|\bQX11Application\b)")),
          {} },
        { QStringLiteral("libplist"), includeOf(QStringLiteral("plist/")), {} },
        { QStringLiteral("D-Bus or GIO"),
          QRegularExpression(includeOf(QStringLiteral("QtDBus|QDBus|gio/|glib|libsecret/")).pattern()
                             + QStringLiteral(R"(|\bQDBus[A-Z]\w*)")),
          {} },
        { QStringLiteral("FFmpeg"), includeOf(QStringLiteral("libav|libsw")), { QStringLiteral("platform/av") }, true },
        { QStringLiteral("Qt Multimedia"),
          QRegularExpression(includeOf(QStringLiteral("QtMultimedia|QMedia|QCamera|QAudio")).pattern()
                             + QStringLiteral(R"(|\bQt6?::Multimedia\b)")),
          {} },
        { QStringLiteral("the tray icon"), word(QStringLiteral("QSystemTrayIcon")), { QStringLiteral("platform/tray") }, true },
        { QStringLiteral("Qt WebEngine"),
          QRegularExpression(includeOf(QStringLiteral("QtWebEngine|QWebEngine")).pattern()
                             + QStringLiteral(R"(|\bQWebEngine\w*|\bQt6?::WebEngine\w*)")),
          { QStringLiteral("platform/web") },
          true },
        { QStringLiteral("a network client"),
          QRegularExpression(word(QStringLiteral("QNetworkAccessManager|QTcpSocket|QSslSocket|QUdpSocket")).pattern()
                             + QStringLiteral("|") + includeOf(QStringLiteral("curl/|libssh2")).pattern()),
          { QStringLiteral("platform/network") },
          true },
        { QStringLiteral("a network server or service discovery"),
          QRegularExpression(word(QStringLiteral("QTcpServer|QNetworkInformation")).pattern() + QStringLiteral("|")
                             + includeOf(QStringLiteral("avahi-")).pattern()),
          { QStringLiteral("platform/network") },
          true },
        { QStringLiteral("PipeWire or PulseAudio"), includeOf(QStringLiteral("pipewire/|spa/|pulse/")), {} },
        { QStringLiteral("a signal-processing library"),
          includeOf(QStringLiteral(R"(speex/|soxr\.h|fftw3\.h|mysofa\.h)")),
          { QStringLiteral("platform/audio") },
          true },
        { QStringLiteral("FreeType or fontconfig"), includeOf(QStringLiteral(R"(ft2build\.h|freetype/|fontconfig/)")), {} },
        { QStringLiteral("SQLite"), includeOf(QStringLiteral(R"(sqlite3\.h)")), { QStringLiteral("shared/database") } },
        { QStringLiteral("Clipper"), includeOf(QStringLiteral("polyclipping/")), { QStringLiteral("shared/geometry") } },
        { QStringLiteral("lib2geom"), includeOf(QStringLiteral("2geom/")), { QStringLiteral("shared/geometry") } },
        { QStringLiteral("Qt Widgets in the timeline's model"),
          QRegularExpression(includeOf(QStringLiteral(R"(QtWidgets|Q(Widget|Application|Menu|Dialog|Label|Layout|BoxLayout|GridLayout|)"
                                                      R"(ScrollArea|ScrollBar|Slider|PushButton|ToolButton|MainWindow|MessageBox|AbstractButton|AbstractScrollArea|AbstractSlider)\b)"))
                                 .pattern()
                             + QStringLiteral(R"(|\bQt6?::Widgets\b)")),
          {},
          false,
          { QStringLiteral("shared/timeline") } },
        { QStringLiteral("a view in the timeline's model or commands"),
          QRegularExpression(includeOf(QStringLiteral("app/|platform/ui/|shared/ui/|shared/textediting/")).pattern()
                             + QStringLiteral(R"(|\bapp_\w+|\bplatform_ui\b|\bshared_(ui|textediting)\b)")),
          {},
          false,
          { QStringLiteral("shared/timeline") } },
        { QStringLiteral("the video editor in the timeline's views"),
          QRegularExpression(includeOf(QStringLiteral("app/videoeditor/")).pattern() + QStringLiteral(R"(|\bapp_videoeditor\b)")),
          {},
          false,
          { QStringLiteral("app/timeline") } },
    };
    return rules;
}

const QStringList &checkedFolders()
{
    // platform is not listed here; treeFiles adds it. The tests folder is in neither, so the
    // patterns spelled out in this table are not scanned.
    static const QStringList folders = { QStringLiteral("app"), QStringLiteral("helper"), QStringLiteral("frameworks"),
                                         QStringLiteral("shared"), QStringLiteral("worker"), QStringLiteral("driver"), QStringLiteral("tools"), QStringLiteral("plugins") };
    return folders;
}

QStringList treeFiles(const QString &root, const QStringList &nameFilters)
{
    QStringList all;
    const QDir rootDir(root);
    // A folder that does not exist under root simply yields no files, so a wrong root gives an
    // empty list and not an error.
    for (const QString &folder : checkedFolders() + QStringList { kPlatformFolder }) {
        QDirIterator files(root + QLatin1Char('/') + folder, nameFilters, QDir::Files, QDirIterator::Subdirectories);
        QStringList paths;
        while (files.hasNext())
            paths.append(rootDir.relativeFilePath(files.next()));
        // QDirIterator promises no order. Sorting within each folder makes the result repeatable,
        // but the whole list follows the folder order: app comes first and platform last.
        paths.sort();
        all += paths;
    }
    return all;
}

// Findings come out by path, then line, then the order of the rules.
QList<LayerFinding> findLayerViolations(const QString &root)
{
    QList<LayerFinding> findings;
    for (const QString &path : treeFiles(root, kSourceSuffixes))
        scanFile(root, path, findings);
    return findings;
}

} // namespace layers
