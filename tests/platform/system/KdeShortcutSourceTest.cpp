/*
 * Writes a kglobalshortcutsrc file into the test's configuration folder and checks which key
 * combinations KdeShortcutSource reads from it. A source made without a path finds the file there,
 * while one made with a path reads that file. Qt-style names in the file become stored key codes
 * and masks: Ctrl gives kCommand, Meta gives kControl and Alt gives kOption.
 */
#include "platform/system/KdeShortcutSource.h"

#include "ShortcutModifiers.h"

#include "platform/system/KeyTranslation.h"
#include "testsupport/TemporaryHome.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Replaces any earlier contents and returns the path even if the file could not be opened, so a
// failure shows up in the caller's expectations.
QString writeShortcutFile(const QByteArray &contents)
{
    const QString path = testsupport::currentHome().configPath() + QStringLiteral("/kglobalshortcutsrc");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}

} // namespace

TEST(KdeShortcutSource, ReadsTheActiveShortcutsOfEveryComponent)
{
    // In this raw string \t and \, stay as a backslash and a character, the escaped form the
    // reader has to decode itself.
    writeShortcutFile(R"([$Version]
update_info=kded.upd:kde4.3

[kwin]
Expose=Ctrl+F9,Ctrl+F9,Toggle Present Windows (Current desktop)
ShowDesktopGrid=Meta+F8\tCtrl+Alt+D,Ctrl+F8,Show Desktop Grid
Window Close=Alt+F4,Alt+F4,Close Window
Kill Window=none,Meta+Ctrl+Esc,Kill Window
_k_friendly_name=KWin

[org.kde.spectacle.desktop]
RectangularRegionScreenShot[$i]=Meta+Shift+#,Meta+Shift+Print,Capture Rectangular Region
_launch=Print,Print,Launch Spectacle
Sequence=Ctrl+K\, Ctrl+L,none,Two keys
)");
    const Result<QList<DesktopShortcut>> shortcuts = KdeShortcutSource().readShortcuts();
    ASSERT_TRUE(shortcuts.ok()) << shortcuts.error().localizedDescription().toStdString();
    // The active field only ("Kill Window" has none of its own, its default
    // does not count), both of a tab-separated pair, the shifted character's
    // key (# is the 3 key); Print and a two-key sequence give nothing.
    const QList<DesktopShortcut> expected = {
        { QStringLiteral("kwin/Expose"), { 101, kCommand } },
        { QStringLiteral("kwin/ShowDesktopGrid"), { 100, kControl } },
        { QStringLiteral("kwin/ShowDesktopGrid"), { 2, kCommand | kOption } },
        { QStringLiteral("kwin/Window Close"), { 118, kOption } },
        { QStringLiteral("org.kde.spectacle.desktop/RectangularRegionScreenShot"), { 20, kControl | kShift } },
    };
    // The comparison covers the order too: groups and keys as they stand in the file, and a pair's
    // combinations from left to right. The [$i] marker is not part of the name.
    EXPECT_EQ(*shortcuts, expected);
}

TEST(KdeShortcutSource, AnswersExactCombinationsOnly)
{
    const KdeShortcutSource source(writeShortcutFile("[kwin]\nShowDesktopGrid=Meta+Shift+F8,none,Grid\n"));
    // The fallback is the opposite of the expected answer here and below, so an error cannot pass
    // for a result.
    EXPECT_TRUE(source.usesCombination(100, kControl | kShift).valueOr(false));
    EXPECT_FALSE(source.usesCombination(100, kControl).valueOr(true));
    EXPECT_FALSE(source.usesCombination(100, kControl | kShift | kCommand).valueOr(true));
}

TEST(KdeShortcutSource, AMissingFileIsAnAbsentSource)
{
    // Nothing creates this file. The answer has to be an error and not false, which would mean
    // that the combination is free.
    const Result<bool> taken
        = KdeShortcutSource(testsupport::currentHome().configPath() + QStringLiteral("/none")).usesCombination(100, 0);
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error().code(), kSystemShortcutSourceAbsent);
}
