// The send-to lists built at launch from the desktop entries of a private
// applications folder, the stored lists and the user's removals.
#include "app/publishing/KLSendToAppList.h"
#include "app/publishing/KLSendToListTask.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/ArgumentRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList sendToListNames(const KLSendToAppList &list)
{
    QStringList found;
    for (qsizetype index = 0; index < list.count(); ++index)
        found.append(list.applicationAtIndex(index));
    return found;
}

// The entry says nothing about whether the user added the application; the check of
// isUserAddedApplicationAtIndex(0) relies on that gap.
QVariantMap storedSendToEntry(const QString &name, qint64 format)
{
    return { { kApplicationName, name }, { kDefaultExportFormat, format } };
}

} // namespace

TEST(KLSendToListTask, TheListsHoldTheInstalledApplicationsOfTheirMediaTheStoredOnesAndNotTheRemoved)
{
    // Only the test's own entries: the system's data folder gives its MIME
    // types and no applications.
    const QString systemData = testsupport::pathInHome(QStringLiteral("system-data"));
    // The folder must exist first, since QFile::link doesn't create the parents of the link.
    ASSERT_TRUE(QDir().mkpath(systemData));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/mime"), systemData + QStringLiteral("/mime")));
    testsupport::ScopedGlobals globals;
    // This has to be in place before the task looks for applications, or those installed on the
    // machine could join the expected lists.
    globals.setEnvironment("XDG_DATA_DIRS", QFile::encodeName(systemData));
    const testsupport::ArgumentRecorder program(QStringLiteral("program"));
    program.writeDesktopEntry(QStringLiteral("viewer.desktop"), QStringLiteral("viewer"), QStringLiteral("%F"),
                              { QStringLiteral("image/tiff"), QStringLiteral("image/pjpeg") });
    program.writeDesktopEntry(QStringLiteral("player.desktop"), QStringLiteral("Player"), QStringLiteral("%U"),
                              { QStringLiteral("video/mp4") });
    // One video type and one image type put this application in the image, video and mixed lists.
    program.writeDesktopEntry(QStringLiteral("both.desktop"), QStringLiteral("Both"), QStringLiteral("%F"),
                              { QStringLiteral("video/quicktime"), QStringLiteral("image/png") });
    // Neither type is an image or a video, so Editor must appear in none of the lists.
    program.writeDesktopEntry(QStringLiteral("editor.desktop"), QStringLiteral("Editor"), QStringLiteral("%F"),
                              { QStringLiteral("text/plain"), QStringLiteral("application/octet-stream") });
    program.writeDesktopEntry(QStringLiteral("gone.desktop"), QStringLiteral("Gone"), QStringLiteral("%F"),
                              { QStringLiteral("image/png") });
    // Stored at the last launch: an entry with the format the user chose,
    // and one the user took off since.
    KLUserDefaults::setObject(QVariantList { storedSendToEntry(QStringLiteral("Both"), 2) }, QStringLiteral("ActiveApplications"));
    // Gone is installed and opens image/png, so it would be in the image list but for this entry.
    KLUserDefaults::setObject(QVariantList { storedSendToEntry(QStringLiteral("Gone"), 0) }, QStringLiteral("RemovedApplications"));

    KLSendToListTask launch;
    bool completed = false;
    // The flag is read before the event loop is run below, so the completion has to be called
    // within this very call.
    launch.didTriggerAppLaunchWithInfo({}, [&] { completed = true; });
    EXPECT_TRUE(completed) << "the launch does not wait for the lists";
    // The task's service object disappearing is the sign that the lists are ready. The test stops
    // here on a timeout, because the checks below would read unfinished lists.
    ASSERT_TRUE(testsupport::processEventsUntil(
        [] { return !KLAppServices::appServices().serviceObjectForKey(kSendToListTaskService); }));

    const auto images = KLImageSendToAppList::sendToAppList();
    // Both is stored as well as installed, yet it appears once. The checks by index below build on
    // this order: 0 is Both, 1 is viewer.
    EXPECT_EQ(sendToListNames(*images), (QStringList { QStringLiteral("Both"), QStringLiteral("viewer") })) << "by name, whatever the case";
    EXPECT_EQ(images->fileFormatForApplicationAtIndex(0), 2) << "the stored entry keeps its format";
    EXPECT_EQ(images->fileFormatForApplicationAtIndex(1), 1) << "the last match gives the format: JPEG (an alias)";
    EXPECT_TRUE(images->isUserAddedApplicationAtIndex(0)) << "stored without saying";
    EXPECT_FALSE(images->isUserAddedApplicationAtIndex(1)) << "made from the installed application";
    // The list holds two entries, so 2 is the first index beyond it, and the answer there is a
    // plain false.
    EXPECT_FALSE(images->isUserAddedApplicationAtIndex(2)) << "past the end";
    // Being removable doesn't depend on being added by the user: viewer answers false to the one
    // and true to the other.
    EXPECT_TRUE(images->canRemoveApplicationAtIndex(1));
    EXPECT_EQ(sendToListNames(*KLVideoSendToAppList::sendToAppList()), (QStringList { QStringLiteral("Both"), QStringLiteral("Player") }));
    // The mixed list takes only applications that open both media: viewer lacks a video type and
    // Player an image type.
    EXPECT_EQ(sendToListNames(*KLMixedSendToList::sendToAppList()), QStringList { QStringLiteral("Both") });
}
