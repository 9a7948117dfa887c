/*
 * Builds the send-to, record and recording menus from values passed in, keeping no state between
 * calls. The functions that build a whole menu empty it first, so they can run before each
 * opening; the others append to what is there. Items get their action, target and tag through
 * addItem, and the device items also carry the device's identifier as data. The helpers on media
 * types decide whether send-to is offered and which application list fills it.
 */
#include "app/menus/KLMenuServices.h"

#include "KLMenusStrings.h"

#include "app/publishing/KLMailClients.h"
#include "app/publishing/KLSendToAppList.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLDeviceCaptureKeys.h"
#include "shared/ui/KLInterfaceImages.h"

#include "platform/ui/ActionItem.h"

#include <QMenu>

namespace {

const QString kDefaultDeviceName = QStringLiteral("WebCam");

QAction *addItem(QMenu &menu, const QString &title, const QString &action, platform::Responder *target, qint64 tag)
{
    QAction *item = menu.addAction(title);
    platform::ActionItem::setAction(item, action, target);
    platform::ActionItem::setTag(item, tag);
    return item;
}

// The mixed case leaves the switch for the last return, as would a value outside the enum, so each
// path ends in a list.
std::shared_ptr<KLSendToAppList> sendToList(KLMenuServices::MediaType mediaType)
{
    switch (mediaType) {
    case KLMenuServices::kImageMedia:
        return KLImageSendToAppList::sendToAppList();
    case KLMenuServices::kMovieMedia:
        return KLVideoSendToAppList::sendToAppList();
    case KLMenuServices::kMixedMedia:
        break;
    }
    return KLMixedSendToList::sendToAppList();
}

void removeAllItems(QMenu &menu)
{
    // A copy of the menu's list, so removing actions does not disturb the loop.
    const QList<QAction *> items = menu.actions();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        menu.removeAction(*it);
        // Only actions the menu owns are deleted. One owned elsewhere, such as a submenu's own
        // action, is just taken out and stays with its owner.
        if ((*it)->parent() == &menu)
            delete *it;
    }
}

// Devices of one kind: a separator when there are any, then those that
// offer muxed media, marked in their own layout when chosen last (or, with
// no choice stored, the first).
void populateDevices(QMenu &menu, platform::Responder *target, const KLRecordMenuState &state,
                     const QList<KLCaptureDevice> &devices, qint64 firstTag, qint32 layout, const QString &action,
                     const QString &image)
{
    if (devices.isEmpty())
        return;
    menu.addSeparator();
    // An empty identifier and "-1" both count as no choice stored.
    const bool noChoice = state.selectedDeviceId.isEmpty() || state.selectedDeviceId == QStringLiteral("-1");
    // The index counts skipped devices too, so tags and fallback names follow the place in the
    // list: if the second camera is skipped, the third still gets tag 1 + 2 = 3 and, without a
    // name, the title "WebCam3".
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const KLCaptureDevice &device = devices.at(i);
        if (!device.offersMuxedMedia)
            continue;
        const QString title = device.name.isEmpty() ? kDefaultDeviceName + QString::number(i + 1) : device.name;
        QAction *item = addItem(menu, title, action, target, firstTag + i);
        // The tag gives only a position, which shifts as devices come and go; the identifier names
        // the device itself.
        item->setData(device.identifier);
        if (!image.isEmpty())
            item->setIcon(KLInterfaceImages::iconNamed(image));
        item->setCheckable(true);
        // The layout must match as well as the device: while the camera layout is active no phone
        // is checked, whatever identifier is stored.
        item->setChecked(state.activeLayout == layout
                         && (device.identifier == state.selectedDeviceId || (i == 0 && noChoice)));
    }
}

} // namespace

QList<qint32> KLMenuServices::mediaTypesOfDocuments(const QStringList &documentKeys)
{
    QList<qint32> mediaTypes;
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    for (const QString &key : documentKeys) {
        // A key without a document, or a missing organizer, adds nothing, so the result can be
        // shorter than the keys and even empty. Repeated types are kept.
        if (const auto document = organizer ? organizer->documentForKey(key) : nullptr)
            mediaTypes.append(document->documentMediaType());
    }
    return mediaTypes;
}

QAction *KLMenuServices::addMailItem(QMenu &menu, platform::Responder *target, qint64 initiator, bool hasDocuments)
{
    QAction *item = addItem(menu, localizedMenuString(QStringLiteral("Mail")), QStringLiteral("mail:"), target, 0);
    item->setData(QString::number(initiator));
    item->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("Mail")));
    item->setEnabled(canSendMail(hasDocuments));
    return item;
}

bool KLMenuServices::canSendMail(bool hasDocuments)
{
    return hasDocuments && KLMailClients::isChosenClientInstalled();
}

KLRecordMenuState KLRecordMenuState::current(qint32 activeLayout)
{
    KLRecordMenuState state;
    state.appStatus = KLAppStatus::appStatus().getAppStatus();
    state.activeLayout = activeLayout;
    // Goes unchanged into the state; populateDevices decides what counts as no choice.
    state.selectedDeviceId = KLUserDefaults::objectForKey(kSelectedWebCamDeviceId).toString();
    state.cameras = attachedCameras();
    return state;
}

bool KLMenuServices::shouldShowSendToMenuItem(bool inCropMode, const QList<qint32> &mediaTypes,
                                              qsizetype videoApplicationCount)
{
    if (inCropMode)
        return false;
    // One image without a movie is enough here, even with no video applications. {0, 1}, {1} and
    // an empty selection go on to the count below: 3 applications show the item, 0 hide it.
    if (mediaTypes.contains(kImageMedia) && !mediaTypes.contains(kMovieMedia))
        return true;
    return videoApplicationCount > 0;
}

KLMenuServices::MediaType KLMenuServices::sendToMediaType(const QList<qint32> &mediaTypes)
{
    const bool images = mediaTypes.contains(kImageMedia);
    const bool movies = mediaTypes.contains(kMovieMedia);
    if (images && movies)
        return kMixedMedia;
    // Without a movie the answer is images, also for an empty selection: {} and {0} give images,
    // {1, 1} movies, {0, 1} mixed.
    return movies ? kMovieMedia : kImageMedia;
}

QMenu &KLMenuServices::getSendToMenuInMenu(QMenu &menu, platform::Responder *target, const QString &action,
                                           qint64, MediaType mediaType)
{
    removeAllItems(menu);
    const std::shared_ptr<KLSendToAppList> list = sendToList(mediaType);
    // The tag is the index in this same list, so the order of the items must stay that of the
    // list.
    for (qsizetype index = 0; index < list->count(); ++index)
        addItem(menu, list->applicationAtIndex(index), action, target, index);
    if (mediaType != kMixedMedia && list->count() > 0) {
        menu.addSeparator();
        // Tag 0 is also the first application's tag; the action tells the two apart.
        addItem(menu, localizedMenuString(QStringLiteral("CONFIGURE_MENU_ITEM")), QStringLiteral("openPreferenceExport:"),
                target, 0);
    }
    return menu;
}

void KLMenuServices::constructScreenRecordMenuInMenu(QMenu &menu, platform::Responder *target,
                                                     const KLRecordMenuState &state)
{
    removeAllItems(menu);
    updateMacScreenRecordMenu(menu, target, state);
    populateiOSDeviceListInMenu(menu, target, state);
    populateCameraDeviceListInMenu(menu, target, state);
}

void KLMenuServices::updateMacScreenRecordMenu(QMenu &menu, platform::Responder *target, const KLRecordMenuState &state)
{
    // Tests the one bit, so other status bits set with it do not matter. Only the screen items are
    // left out: constructScreenRecordMenuInMenu still goes on to the devices.
    if (state.appStatus & KLAppStatus::RecordingSession)
        return;
    const QString action = QStringLiteral("screenRecord:");
    addItem(menu, localizedMenuString(QStringLiteral("FULLSCREEN_CAPTURE_LABEL")), action, target, kFullScreenRecordTag)
        ->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("Record_Fullscreen_Normal")));
    addItem(menu, localizedMenuString(QStringLiteral("SELECTION_CAPTURE_LABEL")), action, target, kAreaRecordTag)
        ->setIcon(KLInterfaceImages::iconNamed(QStringLiteral("Record_Selection_Normal")));
}

void KLMenuServices::populateiOSDeviceListInMenu(QMenu &menu, platform::Responder *target, const KLRecordMenuState &state)
{
    // Phone tags start at 13, so the second phone in the list gets 13 + 1 = 14.
    populateDevices(menu, target, state, state.phones, kFirstPhoneTag, KLMainLayout::kPhoneLayout,
                    QStringLiteral("iOSDeviceCapture:"), QStringLiteral("Mobile_icon"));
}

void KLMenuServices::populateCameraDeviceListInMenu(QMenu &menu, platform::Responder *target,
                                                    const KLRecordMenuState &state)
{
    // The empty image name leaves cameras without an icon. The eighth camera's tag is 1 + 7 = 8,
    // the same as kFullScreenRecordTag, so a tag identifies an item only together with its action.
    populateDevices(menu, target, state, state.cameras, kFirstCameraTag, KLMainLayout::kCameraLayout,
                    QStringLiteral("webCamCapture:"), QString());
}

void KLMenuServices::constructScreenRecordingMenuInMenu(QMenu &menu, bool paused, platform::Responder *target)
{
    removeAllItems(menu);
    const std::pair<QString, QString> items[] = {
        { localizedMenuString(QStringLiteral("Stop & Save Recording")), QStringLiteral("stopRecording:") },
        { pauseResumeTitle(paused), QStringLiteral("pauseResumeRecording:") },
        { localizedMenuString(QStringLiteral("Cancel Recording")), QStringLiteral("cancelRecording:") },
    };
    // The three items share tag -1 and differ by action alone. Pause and resume send the same
    // action, so the receiver has to know which state the recording is in.
    for (const auto &[title, action] : items)
        addItem(menu, title, action, target, -1);
}

QString KLMenuServices::pauseResumeTitle(bool paused)
{
    return localizedMenuString(paused ? QStringLiteral("RESUME RECORDING TITLE") : QStringLiteral("PAUSE RECORDING TITLE"));
}
