#include "platform/system/GnomeShortcutSource.h"

#include "ShortcutModifiers.h"

#include "platform/system/KeyTranslation.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// GSettings reads the test schemas only, and the user's values from a key file
// in the test's own configuration folder. GSettings reads where its schemas
// and values are once per process, so each case runs in a process of its own.
class GnomeShortcutSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString home = testsupport::currentHome().path();
        QDir(home).mkpath(QStringLiteral("no-system-data"));
        mGlobals.setEnvironment("XDG_DATA_DIRS", QFile::encodeName(home + QStringLiteral("/no-system-data")));
        mGlobals.setEnvironment("GSETTINGS_SCHEMA_DIR",
                                QFile::encodeName(testsupport::buildPath(QStringLiteral("tests/platform/system/gsettings"))));
        mGlobals.setEnvironment("GSETTINGS_BACKEND", "keyfile");
    }

    // Writes the user's settings before GSettings first reads them.
    static void writeUserSettings(const QByteArray &keyFile)
    {
        const QString folder = testsupport::currentHome().configPath() + QStringLiteral("/glib-2.0/settings");
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/keyfile"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(keyFile);
    }

    testsupport::ScopedGlobals mGlobals;
};

QList<StoredKeyCombination> combinationsOf(const QList<DesktopShortcut> &shortcuts)
{
    QList<StoredKeyCombination> combinations;
    for (const DesktopShortcut &shortcut : shortcuts)
        combinations.append(shortcut.combination);
    return combinations;
}

} // namespace

TEST_F(GnomeShortcutSourceTest, ReadsTheBindingsOfEveryKeyBindingSchema)
{
    const Result<QList<DesktopShortcut>> shortcuts = GnomeShortcutSource().readShortcuts();
    ASSERT_TRUE(shortcuts.ok()) << shortcuts.error().localizedDescription().toStdString();
    // <Alt>F4, <Super>Home and <Control><Alt>1, <Super>h, and the keysym of a
    // shifted character (numbersign, the 3 key). The empty list, the Hyper
    // modifier, a number and Print (no hot key can hold it) give nothing.
    const QList<StoredKeyCombination> expected = { { 118, kOption }, { 115, kControl }, { 18, kCommand | kOption }, { 4, kControl }, { 20, kCommand | kShift } };
    EXPECT_EQ(combinationsOf(*shortcuts), expected);
    EXPECT_EQ(shortcuts->first().name, QStringLiteral("org.gnome.desktop.wm.keybindings/close"));
}

TEST_F(GnomeShortcutSourceTest, UserValuesAndOwnShortcutsCount)
{
    writeUserSettings(R"([org/gnome/desktop/wm/keybindings]
close=['<Shift><Super>s']
minimize=['disabled']

[org/gnome/settings-daemon/plugins/media-keys]
custom-keybindings=['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/', 'not a path']

[org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0]
name='Terminal'
binding='<Super><Alt>t'
)");
    GnomeShortcutSource source;
    EXPECT_EQ(source.usesCombination(1, kShift | kControl).valueOr(false), true);   // the user's close
    EXPECT_EQ(source.usesCombination(118, kOption).valueOr(true), false);           // the default close is gone
    EXPECT_EQ(source.usesCombination(4, kControl).valueOr(true), false);            // minimize disabled
    EXPECT_EQ(source.usesCombination(17, kControl | kOption).valueOr(false), true); // the user's own shortcut
    // Exactly the modifiers: <Super><Alt>t is not <Super>t.
    EXPECT_EQ(source.usesCombination(17, kControl).valueOr(true), false);
}

TEST_F(GnomeShortcutSourceTest, NoSchemaInstalledIsAnAbsentSource)
{
    const QString empty = testsupport::currentHome().path() + QStringLiteral("/no-schemas");
    QDir().mkpath(empty);
    mGlobals.setEnvironment("GSETTINGS_SCHEMA_DIR", QFile::encodeName(empty));
    const Result<bool> taken = GnomeShortcutSource().usesCombination(118, kOption);
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error().domain(), kSystemShortcutErrorDomain);
    EXPECT_EQ(taken.error().code(), kSystemShortcutSourceAbsent);
}
