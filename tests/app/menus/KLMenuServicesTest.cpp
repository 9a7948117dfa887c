/*
 * Checks the menus that KLMenuServices fills and the choice of a camera after the attached ones
 * change. The menu tests fill a QMenu, turn its actions into plain Item values with items(), and
 * compare the whole list, so order, titles, tags and marks are tested together. Most of them fill
 * the same menu again to show that earlier entries are removed. The last test swaps in test
 * cameras for the whole process and follows them through the event loop, up to the list that the
 * record menu uses.
 */
#include "app/menus/KLMenuServices.h"

#include "app/publishing/KLSendToAppList.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLMainLayout.h"

#include "platform/camera/TestPatternCameras.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/Responder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TestCameraFolder.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

using platform::ActionItem;

// What a test compares of one menu action. Equality covers all four fields, so a wrong tag or
// check mark fails as a wrong title does.
struct Item
{
    QString title;
    QString action;
    qint64 tag;
    bool checked;

    bool operator==(const Item &) const = default;
};

// GoogleTest finds this by argument lookup and uses it in failure messages, so it has to stay in
// the same namespace as Item.
void PrintTo(const Item &item, std::ostream *out)
{
    *out << item.title.toStdString() << " " << item.action.toStdString() << " " << item.tag << (item.checked ? " on" : "");
}

// The menu's items, a separator as "-".
QList<Item> items(const QMenu &menu)
{
    QList<Item> result;
    for (const QAction *action : menu.actions()) {
        // A separator becomes a fixed value with no action, tag 0 and no mark, so that expected
        // lists can spell it out.
        if (action->isSeparator())
            result.append({ QStringLiteral("-"), QString(), 0, false });
        else
            result.append({ action->text(), ActionItem::action(action), ActionItem::tag(action), action->isChecked() });
    }
    return result;
}

// Adds nothing to the responder; the tests just need an object whose address they can find again
// as an item's target.
class Target : public platform::Responder
{
};

QVariantList applications(const QStringList &names)
{
    // One map per name, holding nothing but the name.
    QVariantList list;
    for (const QString &name : names)
        list.append(QVariantMap { { kApplicationName, name } });
    return list;
}

} // namespace

TEST(KLMenuServices, SendToIsOfferedForImagesOrWhenTheVideoListHasApplications)
{
    // Type 0 is an image and 1 a movie. A mixed selection depends on the video applications: { 0,
    // 1 } with none is not offered, { 1, 0 } with one is. Cropping rules the item out even for
    // images. An empty selection is not offered, yet still maps to the image list.
    const struct
    {
        const char *description;
        bool cropping;
        QList<qint32> mediaTypes;
        qsizetype videoApplications;
        bool offered;
        KLMenuServices::MediaType list;
    } cases[] = {
        { "images", false, { 0, 0 }, 0, true, KLMenuServices::kImageMedia },
        { "images while cropping", true, { 0 }, 3, false, KLMenuServices::kImageMedia },
        { "an image and a movie, no video application", false, { 0, 1 }, 0, false, KLMenuServices::kMixedMedia },
        { "an image and a movie, a video application", false, { 1, 0 }, 1, true, KLMenuServices::kMixedMedia },
        { "movies only", false, { 1 }, 2, true, KLMenuServices::kMovieMedia },
        { "nothing selected", false, {}, 0, false, KLMenuServices::kImageMedia },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KLMenuServices::shouldShowSendToMenuItem(c.cropping, c.mediaTypes, c.videoApplications), c.offered)
            << c.description;
        EXPECT_EQ(KLMenuServices::sendToMediaType(c.mediaTypes), c.list) << c.description;
    }
}

TEST(KLMenuServices, TheSendToMenuListsTheApplicationsByIndexAndConfiguresAllButTheMixedList)
{
    Target target;
    // These lists are shared by the process, so all three are set here, the video list to empty,
    // instead of relying on what they held before.
    KLImageSendToAppList::sendToAppList()->appList() = applications({ QStringLiteral("Viewer"), QStringLiteral("Paint") });
    KLMixedSendToList::sendToAppList()->appList() = applications({ QStringLiteral("Both") });
    KLVideoSendToAppList::sendToAppList()->appList() = {};
    QMenu menu;
    // Must be gone after the first fill, which shows that the menu is emptied before it is filled.
    menu.addAction(QStringLiteral("left over"));
    const QString action = QStringLiteral("sendToApp:");

    KLMenuServices::getSendToMenuInMenu(menu, &target, action, 2, KLMenuServices::kImageMedia);
    // The tag is the index in the application list: Viewer is 0 and Paint is 1. The configure item
    // follows a separator and has an action of its own.
    const QList<Item> images { { QStringLiteral("Viewer"), action, 0, false },
                               { QStringLiteral("Paint"), action, 1, false },
                               { QStringLiteral("-"), QString(), 0, false },
                               { QStringLiteral("Configure…"), QStringLiteral("openPreferenceExport:"), 0, false } };
    EXPECT_EQ(items(menu), images);
    EXPECT_EQ(ActionItem::target(menu.actions().first()), &target);

    KLMenuServices::getSendToMenuInMenu(menu, &target, action, 1, KLMenuServices::kMixedMedia);
    // The mixed list ends after its applications, with no separator and no configure item.
    EXPECT_EQ(items(menu), (QList<Item> { { QStringLiteral("Both"), action, 0, false } }));
    KLMenuServices::getSendToMenuInMenu(menu, &target, action, 1, KLMenuServices::kMovieMedia);
    EXPECT_TRUE(menu.actions().isEmpty()) << "an empty list has neither separator nor configure item";
}

TEST(KLMenuServices, TheRecordMenuListsTheScreenThenPhonesThenCamerasWithTheirTagsAndMarks)
{
    Target target;
    QMenu menu;
    KLRecordMenuState state;
    state.activeLayout = KLMainLayout::kPhoneLayout;
    // The first two phones have no name, so they are expected as "WebCam1" and "WebCam2" with tags
    // 13 and 14. The third has a name but its last flag is false, which keeps it out of the menu.
    state.phones = { { QStringLiteral("p1"), QString(), true },
                     { QStringLiteral("p2"), QString(), true },
                     { QStringLiteral("p3"), QStringLiteral("Silent"), false } };
    state.cameras = { { QStringLiteral("c1"), QStringLiteral("Desk"), true } };
    const QString phone = QStringLiteral("iOSDeviceCapture:");
    const QString camera = QStringLiteral("webCamCapture:");
    const QString record = QStringLiteral("screenRecord:");
    const Item separator { QStringLiteral("-"), QString(), 0, false };

    KLMenuServices::constructScreenRecordMenuInMenu(menu, &target, state);
    EXPECT_EQ(items(menu), (QList<Item> { { QStringLiteral("Record Full Screen"), record, 8, false }, { QStringLiteral("Record Area"), record, 9, false }, separator, { QStringLiteral("WebCam1"), phone, 13, true }, { QStringLiteral("WebCam2"), phone, 14, false }, separator, { QStringLiteral("Desk"), camera, 1, false } }))
        << "no stored choice marks the first phone in the phone layout; a phone without muxed media is left out";
    // Index 3 is the first phone, after the two record items and a separator. Its action carries
    // the device's identifier as data, so the device can be told from the action without its
    // title.
    EXPECT_EQ(menu.actions().at(3)->data().toString(), QStringLiteral("p1"));

    state.activeLayout = KLMainLayout::kCameraLayout;
    // The stored choice is matched by identifier, not by name or position.
    state.selectedDeviceId = QStringLiteral("c1");
    state.appStatus = KLAppStatus::RecordingSession;
    state.phones.clear();
    KLMenuServices::constructScreenRecordMenuInMenu(menu, &target, state);
    // The separator before the camera stays, although no item stands above it any more.
    EXPECT_EQ(items(menu), (QList<Item> { separator, { QStringLiteral("Desk"), camera, 1, true } }))
        << "during a recording session only the devices; the stored camera is marked in the camera layout";

    // The stored identifier is still "c1"; just the layout differs, and that alone has to remove
    // the mark.
    state.activeLayout = KLMainLayout::kOrganizerLayout;
    KLMenuServices::constructScreenRecordMenuInMenu(menu, &target, state);
    EXPECT_FALSE(menu.actions().last()->isChecked()) << "marked only while the camera layout is active";
}

TEST(KLMenuServices, TheRecordingMenuHoldsStopPauseOrResumeAndCancel)
{
    Target target;
    QMenu menu;
    // An entry from another menu that must not survive the fill. The second round of the loop
    // likewise replaces the items of the first.
    menu.addAction(QStringLiteral("Record Area"));
    for (const bool paused : { false, true }) {
        KLMenuServices::constructScreenRecordingMenuInMenu(menu, paused, &target);
        const QString pause = paused ? QStringLiteral("Resume Recording") : QStringLiteral("Pause Recording");
        // The ampersand is doubled because Qt takes a single one in a menu title as the mark of a
        // shortcut letter. These items are expected with tag -1.
        EXPECT_EQ(items(menu),
                  (QList<Item> { { QStringLiteral("Stop && Save Recording"), QStringLiteral("stopRecording:"), -1, false },
                                 { pause, QStringLiteral("pauseResumeRecording:"), -1, false },
                                 { QStringLiteral("Cancel Recording"), QStringLiteral("cancelRecording:"), -1, false } }));
    }
}

TEST(KLCaptureDevice, AfterCamerasChangeTheOneJustAttachedOrTheFirstRemainingIsChosen)
{
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    // A newly attached camera wins even over a chosen one that is still there: from { a } to { a,
    // b } with a chosen gives b. When the chosen one is taken off, the first that remains follows:
    // { b, c } gives b. No value means that there is nothing to select, as when the chosen camera
    // stays, when none is left, or when none was chosen and one is taken off.
    const struct
    {
        const char *description;
        QStringList previous, current;
        QString selected;
        std::optional<QString> chosen;
    } cases[] = {
        { "one attached", { a }, { a, b }, a, b },
        { "the chosen one taken off, two remain", { a, b, c }, { b, c }, a, b },
        { "another one taken off", { a, b }, { a }, a, std::nullopt },
        { "the last one taken off", { a }, {}, a, std::nullopt },
        { "nothing chosen before, one taken off", { a, b }, { b }, QString(), std::nullopt },
    };
    for (const auto &change : cases)
        EXPECT_EQ(cameraToSelect(change.previous, change.current, change.selected), change.chosen) << change.description;
}

namespace {

} // namespace

// Runs in a process of its own: the device list of the process is made here.
TEST(KLCaptureDevice, TheCamerasAreTheDeviceListsCameras)
{
    testsupport::TestCameraFolder folder;
    // Has to come before the first use of the camera functions below, so that they see the test
    // cameras and not those of the machine.
    platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(folder.path()));
    QObject watcher;
    int changes = 0;
    // Watching starts while no camera is attached, so the count covers all four changes made
    // below.
    watchCameras(&watcher, [&] { ++changes; });
    EXPECT_TRUE(attachedCameras().isEmpty());
    ASSERT_TRUE(folder.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("usb-1"), QStringLiteral("Desk Camera"))));
    // A change arrives through the event loop, so the test waits for it. Waiting after each camera
    // plugged in also keeps the two arrivals apart, which the count of 2 relies on.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return attachedCameras().size() == 1; }));
    ASSERT_TRUE(folder.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("usb-2"), QString())));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return attachedCameras().size() == 2; }));
    EXPECT_EQ(changes, 2);
    // The state for the record menu must list the same cameras, in the order in which they were
    // attached.
    const QList<KLCaptureDevice> listed = KLRecordMenuState::current(0).cameras;
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).identifier, QStringLiteral("usb-1"));
    EXPECT_EQ(listed.at(0).name, QStringLiteral("Desk Camera"));
    // A camera without a name stays in the list with an empty one.
    EXPECT_TRUE(listed.at(1).name.isEmpty());

    // Both are taken off without a wait in between, and still a change is expected for each: 2
    // from before and 2 now make 4.
    ASSERT_TRUE(folder.plugOut(QStringLiteral("usb-1")));
    ASSERT_TRUE(folder.plugOut(QStringLiteral("usb-2")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return attachedCameras().isEmpty(); }));
    EXPECT_EQ(changes, 4);
}
