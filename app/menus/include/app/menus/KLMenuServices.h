#pragma once

#include "app/menus/KLCaptureDevice.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace platform {
class Responder;
}

// What the record menu is built from: the application status, the main
// window's layout, the device chosen last ("SelectedWebCamDeviceId") and the
// attached devices.
struct KLRecordMenuState
{
    qint32 appStatus = 0;
    qint32 activeLayout = 0;
    QString selectedDeviceId;
    QList<KLCaptureDevice> phones;
    QList<KLCaptureDevice> cameras;

    // The state now; the main window's layout is the caller's. No phones: the
    // other platform's cable mirroring does not exist here.
    static KLRecordMenuState current(qint32 activeLayout);
};

// Fills the menus whose content depends on the moment: the send-to menu, the
// record menu (the whole screen or an area, then the attached phones and
// cameras) and the recording menu (stop, pause or resume, cancel). Each item
// sends its action to the given target. Stateless; main thread only.
class KLMenuServices
{
public:
    KLMenuServices() = delete;

    // Who asks: the main menu, or (any other value) the top bar.
    static constexpr qint64 kMainMenuInitiator = 1;
    // The media the send-to lists are for.
    enum MediaType : int { kImageMedia = 0,
                           kMovieMedia = 1,
                           kMixedMedia = 2 };
    // The record types of the record menu's screen items, their tags.
    static constexpr qint64 kFullScreenRecordTag = 8;
    static constexpr qint64 kAreaRecordTag = 9;
    // The tags of the device items: cameras i + 1, phones i + 13.
    static constexpr qint64 kFirstCameraTag = 1;
    static constexpr qint64 kFirstPhoneTag = 13;

    // Whether send-to is offered for documents of these media types (0
    // image, 1 movie): never while cropping; when at least one is an image
    // and none a movie; otherwise when the video list has applications.
    static bool shouldShowSendToMenuItem(bool inCropMode, const QList<qint32> &mediaTypes,
                                         qsizetype videoApplicationCount);
    // The list a selection of these media types goes to: images, movies or mixed.
    static MediaType sendToMediaType(const QList<qint32> &mediaTypes);
    // The media types of the documents of the library that these keys name.
    static QList<qint32> mediaTypesOfDocuments(const QStringList &documentKeys);
    // Empties the menu and lists the applications of the media type's list,
    // each tagged with its index, then (but not for the mixed list, nor for
    // an empty one) a separator and the item that opens the export
    // preferences ("openPreferenceExport:").
    static QMenu &getSendToMenuInMenu(QMenu &menu, platform::Responder *target, const QString &action,
                                      qint64 initiator, MediaType mediaType);

    // Appends the share menu's Mail item ("mail:", tag 0, the initiator as
    // its text), which attaches the documents to a new message of the mail
    // program; enabled when there are documents and the chosen mail
    // program is installed.
    static QAction *addMailItem(QMenu &menu, platform::Responder *target, qint64 initiator, bool hasDocuments);
    static bool canSendMail(bool hasDocuments);

    // Empties the menu, then appends the screen items, the phones and the cameras.
    static void constructScreenRecordMenuInMenu(QMenu &menu, platform::Responder *target,
                                                const KLRecordMenuState &state);
    // The whole screen (tag 8) and an area (tag 9), "screenRecord:"; only
    // while no recording session runs (status bit 0x80).
    static void updateMacScreenRecordMenu(QMenu &menu, platform::Responder *target, const KLRecordMenuState &state);
    static void populateiOSDeviceListInMenu(QMenu &menu, platform::Responder *target, const KLRecordMenuState &state);
    static void populateCameraDeviceListInMenu(QMenu &menu, platform::Responder *target,
                                               const KLRecordMenuState &state);
    // Empties the menu, then "Stop & Save Recording", pause or resume, and "Cancel Recording".
    static void constructScreenRecordingMenuInMenu(QMenu &menu, bool paused, platform::Responder *target);
    // The title of the item that pauses a recording, or resumes it when paused.
    static QString pauseResumeTitle(bool paused);
};
