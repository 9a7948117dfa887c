/*
 * Checks the helper's command line in both directions, from arguments to hot key action and back,
 * and what depends on it. The first two tests give split argument strings to the parser and
 * compare actions or error texts. The third changes the process's search path to see how a
 * shortcut names the program. The last takes the desktop entries made by the build, puts in an
 * install path and reads their Exec lines with the same parser.
 */
#include "shared/defaults/KLHotKeyCommandLine.h"
#include "shared/defaults/KLHotKeyActions.h"

#include "testsupport/TestPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Actions = KLHotKeyActions;

// Splits on spaces alone, with no quoting, so a test argument cannot itself contain a space.
QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The search path while it lives.
class SearchPath
{
public:
    // The old value is read in the initializer, before the body overwrites the variable for the
    // whole process.
    explicit SearchPath(const QString &path) : mSaved(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~SearchPath() { qputenv("PATH", mSaved); }

private:
    QByteArray mSaved;
};

// The file stays empty, as it is only looked up and never run; the owner's execute permission is
// what lets a path search accept it.
QString executableIn(const QString &folder, const QString &name)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// The keys of each group of a desktop entry, as "group/key".
QHash<QString, QString> desktopEntryValues(const QString &text)
{
    QHash<QString, QString> values;
    QString group;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // A header such as [Desktop Action X] loses its two brackets and names the group for the
        // lines below it. Other lines split at their first equals sign, so a value may hold more
        // of them, and a line without a key before the sign is dropped.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            group = line.mid(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals > 0 && !line.startsWith(QLatin1Char('#')))
            values.insert(group + QLatin1Char('/') + line.left(equals), line.mid(equals + 1));
    }
    return values;
}

} // namespace

TEST(KLHotKeyCommandLine, EachCommandNamesTheActionOfItsHotKey)
{
    const struct
    {
        const char *arguments;
        QString action;
    } cases[] = {
        { "--capture screen", Actions::kFullscreenCapture },
        { "--capture area", Actions::kSelectionCapture },
        { "--capture window", Actions::kObjectCapture },
        { "--capture menu", Actions::kMenuCapture },
        { "--capture timed", Actions::kTimedFullscreenCapture },
        { "--record screen", Actions::kFullscreenRecording },
        { "--record area", Actions::kSelectionRecording },
        { "--stop-recording", Actions::kStopVideoRecording },
    };
    for (const auto &c : cases) {
        const auto action = KLHotKeyCommandLine::actionForArguments(words(c.arguments));
        // The parser's answer has two layers: the result says whether the arguments were valid,
        // and the optional inside it whether they name an action.
        ASSERT_TRUE(action) << c.arguments << ": " << qPrintable(action.error().localizedDescription());
        EXPECT_EQ(action.value(), std::optional<QString>(c.action)) << c.arguments;
        EXPECT_EQ(KLHotKeyCommandLine::commandLine(c.action, QStringLiteral("PixmosaHelper")),
                  QStringLiteral("PixmosaHelper ") + QString::fromUtf8(c.arguments));
    }
    // A command added without a case above fails here.
    EXPECT_EQ(KLHotKeyCommandLine::commands().size(), std::size(cases));
    const auto none = KLHotKeyCommandLine::actionForArguments({});
    ASSERT_TRUE(none);
    EXPECT_EQ(none.value(), std::nullopt) << "a start without arguments is the helper's ordinary start";
    EXPECT_TRUE(KLHotKeyCommandLine::commandLine(Actions::kShowKelvano, QStringLiteral("PixmosaHelper")).isEmpty());
}

TEST(KLHotKeyCommandLine, ArgumentsOfNoCommandAreRefusedWithWhatIsWrong)
{
    const struct
    {
        const char *arguments;
        const char *reason;
    } cases[] = {
        { "--capture", "\u201c--capture\u201d needs one of screen|timed|area|window|menu" },
        { "--record", "\u201c--record\u201d needs one of screen|area" },
        { "--capture desk", "\u201c--capture\u201d takes one of screen|timed|area|window|menu, not \u201cdesk\u201d" },
        { "--record window", "\u201c--record\u201d takes one of screen|area, not \u201cwindow\u201d" },
        { "--capture Screen", "not \u201cScreen\u201d" },
        { "--capture screen area", "\u201c--capture screen\u201d takes nothing after it" },
        { "--capture screen --record area", "\u201c--capture screen\u201d takes nothing after it" },
        { "--stop-recording now", "\u201c--stop-recording\u201d takes nothing after it" },
        { "--capture=screen", "unknown option \u201c--capture=screen\u201d" },
        { "screen", "unknown option \u201cscreen\u201d" },
        { "--help", "unknown option \u201c--help\u201d" },
    };
    for (const auto &c : cases) {
        const auto action = KLHotKeyCommandLine::actionForArguments(words(c.arguments));
        ASSERT_FALSE(action) << c.arguments;
        // Only part of the message is compared, so a case may give just the telling words, as the
        // one for Screen does; that case also shows that upper and lower case are told apart.
        EXPECT_TRUE(action.error().localizedDescription().contains(QString::fromUtf8(c.reason)))
            << c.arguments << ": " << qPrintable(action.error().localizedDescription());
    }
    const QString usage = KLHotKeyCommandLine::usage(QStringLiteral("PixmosaHelper"));
    for (const char *line : { "PixmosaHelper --capture screen|timed|area|window|menu\n", "PixmosaHelper --record screen|area\n",
                              "PixmosaHelper --stop-recording\n" })
        EXPECT_TRUE(usage.contains(QString::fromUtf8(line))) << qPrintable(usage);
}

// The shortcut settings run the command through the search path: the bare
// name is enough only when it finds this very program.
TEST(KLHotKeyCommandLine, TheProgramIsNamedAsTheSearchPathFindsIt)
{
    QTemporaryDir installed;
    QTemporaryDir other;
    const QString helper = executableIn(installed.path(), QStringLiteral("PixmosaHelper"));
    executableIn(other.path(), QStringLiteral("PixmosaHelper"));
    {
        const SearchPath path(installed.path());
        EXPECT_EQ(KLHotKeyCommandLine::programForShortcuts(helper), QStringLiteral("PixmosaHelper"));
    }
    {
        // Both folders hold a PixmosaHelper and a search takes the first, so the bare name would
        // start the wrong program and the full path is expected.
        const SearchPath path(other.path() + QLatin1Char(':') + installed.path());
        EXPECT_EQ(KLHotKeyCommandLine::programForShortcuts(helper), helper) << "another program of that name comes first";
    }
    const SearchPath path(other.path());
    // A path with spaces or a quote has to survive a shell: the whole is put in single quotes, and
    // the inner quote becomes '\'', which closes the quoting, adds an escaped quote and opens it
    // again.
    EXPECT_EQ(KLHotKeyCommandLine::programForShortcuts(QStringLiteral("/opt/My Apps/it's/PixmosaHelper")),
              QStringLiteral("'/opt/My Apps/it'\\''s/PixmosaHelper'"));
}

// Both desktop entries offer the commands as their actions, as the desktop
// menus and shortcut settings read them, and are valid entries.
TEST(KLHotKeyCommandLine, TheDesktopEntriesListEveryCommandAsAnAction)
{
    QTemporaryDir folder;
    for (const char *entry : { "app/Pixmosa.bundle/com.quenfield.Pixmosa.desktop.in",
                               "helper/PixmosaHelper.bundle/com.quenfield.PixmosaHelper.desktop.in" }) {
        SCOPED_TRACE(entry);
        QFile made(testsupport::buildPath(QString::fromUtf8(entry)));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly));
        // What the install writes into the entry.
        const QString text = QString::fromUtf8(made.readAll()).replace(QStringLiteral("@PIXMOSA_INSTALLED_BIN@"), QStringLiteral("/opt/pixmosa/bin"));
        // completeBaseName drops only the last suffix, leaving com.quenfield.Pixmosa.desktop; the
        // validator expects a name ending in .desktop.
        const QString path = folder.filePath(QFileInfo(made.fileName()).completeBaseName());
        QFile installed(path);
        ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
        installed.write(text.toUtf8());
        installed.close();

        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), { path });
        // Also false when the validator could not be started, so a machine without it fails here.
        ASSERT_TRUE(validate.waitForFinished());
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().constData() << qPrintable(text);

        const QHash<QString, QString> desktop = desktopEntryValues(text);
        const QStringList ids = desktop.value(QStringLiteral("Desktop Entry/Actions")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QStringList actions;
        for (const QString &id : ids) {
            const QString group = QStringLiteral("Desktop Action ") + id + QLatin1Char('/');
            EXPECT_FALSE(desktop.value(group + QStringLiteral("Name")).isEmpty()) << qPrintable(id);
            QStringList exec = desktop.value(group + QStringLiteral("Exec")).split(QLatin1Char(' '));
            ASSERT_FALSE(exec.isEmpty());
            EXPECT_EQ(exec.takeFirst(), QStringLiteral("/opt/pixmosa/bin/PixmosaHelper")) << qPrintable(id);
            // With the program taken off the front, what remains is what the helper would receive,
            // such as --capture screen.
            const auto action = KLHotKeyCommandLine::actionForArguments(exec);
            ASSERT_TRUE(action && action.value()) << qPrintable(id);
            actions.append(*action.value());
        }
        QStringList commands;
        for (const KLHotKeyCommandLine::Command &command : KLHotKeyCommandLine::commands())
            commands.append(command.action);
        // The lists are compared in order, so an entry must offer its actions in the order of
        // commands(), without gaps or repeats.
        EXPECT_EQ(actions, commands);
    }
}
