/*
 * Checks how applications chosen for export are offered, sorted into image, video and mixed
 * send-to lists, shown in one table and kept in the user defaults. The fixture writes desktop
 * entries whose MIME types decide the sorting, and the tests read the results back from the table,
 * the lists and the settings. The send-to lists are services shared by the process, so they are
 * unregistered around each test.
 */
#include "app/defaults/KLExportApplicationList.h"
#include "app/publishing/KLSendToAppList.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "testsupport/AlertRecorder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Installed applications as desktop entries of the test's own data folder,
// and send-to lists made afresh from empty settings.
class KLExportApplicationListTest : public ::testing::Test
{
protected:
    // Settings are cleared before the lists are unregistered, so a list made afterwards starts
    // from nothing an earlier test stored.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(applications));
        // Viewer and Painter open images alone, Movies videos alone, Studio both and Notes
        // neither; the expected lists and kinds below rest on this.
        install(QStringLiteral("Viewer"), "image/tiff;image/jpeg;");
        install(QStringLiteral("Painter"), "image/jpeg;image/png;");
        install(QStringLiteral("Movies"), "video/mp4;");
        install(QStringLiteral("Studio"), "image/png;video/mp4;");
        install(QStringLiteral("Notes"), "text/plain;");
        for (const QString &key :
             { QStringLiteral("ActiveApplications"), QStringLiteral("RemovedApplications"),
               QStringLiteral("ActiveVideoApplications"), QStringLiteral("RemovedVideoApplications"),
               QStringLiteral("ActiveMixedApplications"), QStringLiteral("RemovedMixedApplications") })
            KLUserDefaults::removeObjectForKey(key);
        unregisterLists();
    }
    void TearDown() override
    {
        unregisterLists();
        QDir(applications).removeRecursively();
    }
    static void unregisterLists()
    {
        for (const QString &key : { kSendToApplicationDatasourceService, kVideoSendToApplicationDatasourceService,
                                    kSendToMixedApplicationDatasourceService })
            KLAppServices::appServices().unregisterService(key);
    }
    void install(const QString &name, const QByteArray &mimeTypes)
    {
        QFile entry(QDir(applications).filePath(name.toLower() + QStringLiteral(".desktop")));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=true\nMimeType=" + mimeTypes
                    + "\n");
    }
    static QStringList rows(const KLExportApplicationList &list)
    {
        QStringList names;
        for (int row = 0; row < list.table()->rowCount(); ++row)
            names.append(list.table()->item(row, 0)->text());
        return names;
    }

    // TearDown deletes this folder with all it holds, so XDG_DATA_HOME has to name a place that
    // belongs to the tests.
    const QString applications = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("applications"));
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
};

TEST_F(KLExportApplicationListTest, OnlyApplicationsThatOpenImagesOrVideosAreOffered)
{
    // The machine's own applications may be offered too.
    const QStringList offered = KLExportApplicationList::applicationsToOffer();
    for (const QString &name : { QStringLiteral("Movies"), QStringLiteral("Painter"), QStringLiteral("Studio"),
                                 QStringLiteral("Viewer") })
        EXPECT_TRUE(offered.contains(name)) << name.toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("Notes")));
    // A name with no desktop entry, such as Missing, gets the same kind 2 as Studio, which opens
    // both images and videos.
    const QList<std::pair<QString, int>> kinds = {
        { QStringLiteral("Viewer"), 0 }, { QStringLiteral("Movies"), 1 }, { QStringLiteral("Studio"), 2 }, { QStringLiteral("Missing"), 2 }
    };
    for (const auto &[name, kind] : kinds)
        EXPECT_EQ(KLSendToAppList::appType(name), kind) << name.toStdString();
}

TEST_F(KLExportApplicationListTest, EachApplicationJoinsTheListsOfWhatItOpensAndShowsOnce)
{
    KLExportApplicationList list;
    list.addApplications({ QStringLiteral("Viewer"), QStringLiteral("Movies"), QStringLiteral("Studio") });
    // Image applications come before the video-only one, so Movies, added second, ends up last;
    // Studio is in both lists but takes one row.
    EXPECT_EQ(rows(list), QStringList({ "Viewer", "Studio", "Movies" }));
    EXPECT_EQ(KLImageSendToAppList::sendToAppList()->count(), 2);
    EXPECT_EQ(KLVideoSendToAppList::sendToAppList()->count(), 2);
    EXPECT_TRUE(KLMixedSendToList::sendToAppList()->isAppPresent(QStringLiteral("Studio")));
    EXPECT_EQ(list.table()->item(2, 1)->text(), QStringLiteral("Original Format"));

    // The first PNG type fixes the format, otherwise the last matching type gives it.
    EXPECT_EQ(KLImageSendToAppList::sendToAppList()->fileFormatForApplicationAtIndex(0), 1);
    // Viewer lists TIFF, then JPEG, and gets 1 from the latter; Painter lists JPEG, then PNG, and
    // gets 0 from PNG. Painter is at index 2 because the image list already holds Viewer and
    // Studio.
    list.addApplications({ QStringLiteral("Painter") });
    EXPECT_EQ(KLImageSendToAppList::sendToAppList()->fileFormatForApplicationAtIndex(2), 0);
}

TEST_F(KLExportApplicationListTest, TheViewGoesWithTheList)
{
    // QPointer turns null when the widget is destroyed, so the check after the block reads no
    // dangling pointer.
    QPointer<QWidget> view;
    {
        KLExportApplicationList list;
        view = list.view();
        ASSERT_TRUE(view);
    }
    EXPECT_TRUE(view.isNull());
}

TEST_F(KLExportApplicationListTest, AListedApplicationIsNamedInAnAlertAndSelected)
{
    KLExportApplicationList list;
    list.addApplications({ QStringLiteral("Viewer"), QStringLiteral("Painter") });
    // One name is new and one is listed: Movies is still added, and the single alert is about
    // Viewer, whose row 0 becomes current.
    list.addApplications({ QStringLiteral("Movies"), QStringLiteral("Viewer") });
    EXPECT_EQ(rows(list), QStringList({ "Viewer", "Painter", "Movies" }));
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_TRUE(alerts->alerts[0].informativeText.contains(QStringLiteral("Viewer")));
    EXPECT_EQ(list.table()->currentRow(), 0);
}

TEST_F(KLExportApplicationListTest, RemovingTakesTheApplicationOffEveryListAndKeepsItOff)
{
    {
        KLExportApplicationList list;
        list.addApplications({ QStringLiteral("Viewer"), QStringLiteral("Studio"), QStringLiteral("Movies") });
        // Row 1 is Studio. Removing it moves the selection to row 0, and Movies slides up from row
        // 2 to row 1, which the next removal relies on.
        list.table()->selectRow(1);
        list.removeApplication();
        EXPECT_EQ(rows(list), QStringList({ "Viewer", "Movies" }));
        EXPECT_EQ(list.table()->currentRow(), 0);
        EXPECT_FALSE(KLVideoSendToAppList::sendToAppList()->isAppPresent(QStringLiteral("Studio")));
        EXPECT_FALSE(KLMixedSendToList::sendToAppList()->isAppPresent(QStringLiteral("Studio")));
        list.table()->selectRow(1);
        list.removeApplication();
        list.table()->selectRow(0);
        list.removeApplication();
        EXPECT_TRUE(rows(list).isEmpty());
        EXPECT_FALSE(list.removeButton()->isEnabled());
    }
    // Without this the new list would use the send-to lists still in memory, and the check would
    // not show that the removals were stored.
    unregisterLists();
    KLExportApplicationList again;
    EXPECT_TRUE(rows(again).isEmpty()) << "removed applications stay off";
    again.addApplications({ QStringLiteral("Viewer") });
    EXPECT_EQ(rows(again), QStringList({ "Viewer" }));
    QStringList removed;
    // Movies does not turn up here because it opens no images and so is no concern of the image
    // list's key.
    for (const QVariant &entry : KLUserDefaults::objectForKey(QStringLiteral("RemovedApplications")).toList())
        removed.append(entry.toMap().value(kApplicationName).toString());
    EXPECT_EQ(removed, QStringList({ "Studio" })) << "adding again takes it off the removed applications";
}

TEST_F(KLExportApplicationListTest, AChosenFormatIsStoredForItsApplication)
{
    KLExportApplicationList list;
    list.addApplications({ QStringLiteral("Viewer"), QStringLiteral("Painter") });
    auto *formats = qobject_cast<QComboBox *>(list.table()->cellWidget(1, 1));
    ASSERT_NE(formats, nullptr);
    // setCurrentIndex does not emit activated, which QComboBox sends for a choice by the user, so
    // the test emits it itself.
    formats->setCurrentIndex(formats->findData(4));
    Q_EMIT formats->activated(formats->currentIndex());
    const QVariantList stored = KLUserDefaults::objectForKey(QStringLiteral("ActiveApplications")).toList();
    // Entry 1 is Painter; Viewer at index 0 must keep its own format.
    EXPECT_EQ(stored.value(1).toMap().value(kDefaultExportFormat).toLongLong(), 4);
    EXPECT_EQ(KLImageSendToAppList::sendToAppList()->fileFormatForApplicationAtIndex(0), 1);
}

} // namespace
