/*
 * Opens files through desktop entries and compares the arguments a recording program received with
 * the expected ones. The files are created in the temporary home first, then an ArgumentRecorder
 * writes an entry, and only then does openFiles run, which reports success as a null error.
 * Failures are told apart by code: an entry that is not found, and one whose program cannot be
 * started.
 */
#include "platform/system/ApplicationLauncher.h"

#include "testsupport/ArgumentRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

using platform::ApplicationLauncher;

namespace {

// Returns the file's path in the home. The QFile closes when it goes out of scope, so the byte is
// written out before the caller passes the path on.
QString launchedFile(const QString &name)
{
    QFile file(testsupport::pathInHome(name));
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return file.fileName();
}

} // namespace

// The field codes as the desktop fills them: all the files at once or a
// single one, each one argument however it is named.
TEST(ApplicationLauncher, GivesTheFilesByTheEntrysFieldCodesWithoutAShell)
{
    // The names hold spaces, quotes and shell syntax, so splitting or expanding them on the way
    // would change the number or the text of the arguments received.
    const QStringList files = { launchedFile(QStringLiteral("one; touch $(echo hacked).png")),
                                launchedFile(QStringLiteral("two 'quoted'.png")) };
    const struct
    {
        QString codes;
        QStringList given;
        QStringList expected;
    } cases[] = {
        { QStringLiteral("--open %F"), files, QStringList { QStringLiteral("--open") } + files },
        { QStringLiteral("%U"), files, files },
        { QStringLiteral("%f"), { files[1] }, { files[1] } },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.codes.toStdString());
        testsupport::ArgumentRecorder viewer(QStringLiteral("viewer"));
        viewer.writeDesktopEntry(QStringLiteral("pixmosa-test-viewer.desktop"), QStringLiteral("Test Viewer"),
                                 testCase.codes, { QStringLiteral("image/png") });
        ASSERT_TRUE(ApplicationLauncher::openFiles(QStringLiteral("pixmosa-test-viewer.desktop"), testCase.given).isNull());
        // The arguments can be compared only once the viewer has run, so this wait has to come
        // before they are read.
        ASSERT_TRUE(viewer.waitForStart());
        // Local files may come as paths or as file addresses.
        QStringList received;
        // toLocalFile also undoes percent-encoding, so a name with spaces compares equal in either
        // form.
        for (const QString &argument : viewer.arguments())
            received.append(argument.startsWith(QStringLiteral("file:")) ? QUrl(argument).toLocalFile() : argument);
        EXPECT_EQ(received, testCase.expected);
    }
    EXPECT_FALSE(QFile::exists(testsupport::pathInHome(QStringLiteral("hacked"))));
}

TEST(ApplicationLauncher, AnEntryThatIsGoneOrBrokenIsAnError)
{
    const QStringList files = { launchedFile(QStringLiteral("shot.png")) };
    const platform::Error gone = ApplicationLauncher::openFiles(QStringLiteral("pixmosa-test-gone.desktop"), files);
    EXPECT_EQ(gone.domain(), platform::kApplicationLauncherErrorDomain);
    EXPECT_EQ(gone.code(), platform::kApplicationLauncherEntryNotFound);
    // A name that climbs out of its folder gets the same code as a missing entry.
    EXPECT_EQ(ApplicationLauncher::openFiles(QStringLiteral("../escape.desktop"), files).code(),
              platform::kApplicationLauncherEntryNotFound);

    testsupport::ArgumentRecorder viewer(QStringLiteral("viewer"));
    viewer.writeDesktopEntry(QStringLiteral("pixmosa-test-broken.desktop"), QStringLiteral("Broken"),
                             QStringLiteral("%F"), { QStringLiteral("image/png") });
    // The entry stays while its program goes, so the lookup succeeds and the launch itself fails,
    // which has a code of its own.
    QFile::remove(viewer.programPath());
    EXPECT_EQ(ApplicationLauncher::openFiles(QStringLiteral("pixmosa-test-broken.desktop"), files).code(),
              platform::kApplicationLauncherFailed);
}
