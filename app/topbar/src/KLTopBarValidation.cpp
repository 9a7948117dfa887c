/*
 * Decides from a KLTopBarState snapshot which top bar items are enabled and how the layout
 * switches look. isControlEnabled() adds the recording and installation checks, then hands over to
 * validateToolBarItem(), which holds the rule for each identifier. The two edit switches share
 * editLook() and differ only in their pictures, their enabling flag and the media type that counts
 * against them. Nothing is kept between calls, so a changed state needs a new call.
 */
#include "app/topbar/KLTopBarValidation.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLMainLayout.h"

namespace {

constexpr qint32 kImageMedia = 0;
constexpr qint32 kMovieMedia = 1;

bool zoomAllowed(const KLTopBarState &state)
{
    // The media type must be exactly kImageMedia, so a negative type (no document) turns zooming
    // off here, although editLook() reads it as an image.
    return state.hasZoomResponder && state.activeDocumentMediaType == kImageMedia;
}

bool publishAllowed(const KLTopBarState &state)
{
    switch (state.activeLayout) {
    case KLMainLayout::kOrganizerLayout:
        return state.hasSelectedDocuments && !state.inCropMode;
    case KLMainLayout::kEditLayout:
        // Editing asks for an open document, whose media type is 0 or more, where the organizer
        // asks for a selection.
        return state.activeDocumentMediaType >= 0 && !state.inCropMode;
    default:
        return false;
    }
}

struct SwitchPictures
{
    QString active, activePressed, normal, normalPressed;
};

// Shared by both edit switches: specialMediaType is the media whose editing
// makes this switch the inactive one.
KLSwitchLook editLook(bool flag, const KLTopBarState &state, qint32 specialMediaType, bool shouldEnable,
                      const SwitchPictures &pictures)
{
    // With no document the type is negative and counts as an image. At -1 in the edit layout,
    // mediaType becomes 0, so the video switch is the special one and the image switch is not.
    const qint32 mediaType = state.activeDocumentMediaType < 0 ? kImageMedia : state.activeDocumentMediaType;
    const bool editing = state.activeLayout == KLMainLayout::kEditLayout;
    const bool special = mediaType == specialMediaType && editing;
    const KLSwitchLook normal { true, false, false, true, pictures.normal, pictures.normalPressed };
    if (!flag) {
        // Even with flag off, the special switch keeps its normal pictures; otherwise the look
        // carries no pictures at all.
        if (special)
            return normal;
        return { true, false, false, false, QString(), QString() };
    }
    // Tested before shouldEnable, so the special switch looks the same whether or not its layout
    // is enabled.
    if (special)
        return normal;
    if (!shouldEnable)
        return { false, false, false, true, pictures.normal, pictures.normalPressed };
    // The active pictures need all of it: flag on, layout enabled, edit layout shown and a
    // document of this switch's own kind.
    if (editing)
        return { true, true, true, true, pictures.active, pictures.activePressed };
    return { true, true, false, true, pictures.normal, pictures.normalPressed };
}

} // namespace

const QStringList &KLTopBarValidation::identifiers()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const QStringList all { kOrganizer, kEdit, kVideoEdit, kFullScreen, kSelection, kMenu,
                                   kObject, kRecord, kWebCapture, kWebCam, kPublish, kSendTo,
                                   kInfo, kZoomIn, kZoomOut, kZoomActual, kFront, kBack };
    return all;
}

bool KLTopBarValidation::validateToolBarItem(const QString &identifier, const KLTopBarState &state)
{
    // These two conditions outrank every rule below. appStatus is a set of bits, so the recording
    // bit counts whatever else is set.
    if (!state.enableToolbar || (state.appStatus & KLAppStatus::ExternalDeviceRecording))
        return false;
    if (identifier == kWebCam)
        return state.cameraCount > 0;
    if (identifier == kPublish)
        return publishAllowed(state);
    if (identifier == kSendTo)
        return state.sendToMenuShown && state.sendToEnabled;
    if (identifier == kInfo)
        return state.activeLayout != KLMainLayout::kWebCaptureLayout && state.activeLayout != KLMainLayout::kCameraLayout
            && state.activeLayout != KLMainLayout::kPhoneLayout;
    if (identifier == kEdit)
        return state.editLayoutEnabled;
    if (identifier == kVideoEdit)
        return state.videoEditLayoutEnabled;
    if (identifier == kZoomIn)
        return zoomAllowed(state) && state.zoomInEnabled;
    if (identifier == kZoomOut)
        return zoomAllowed(state) && state.zoomOutEnabled;
    if (identifier == kZoomActual)
        return zoomAllowed(state);
    if (identifier == kFront)
        return state.frontEnabled;
    if (identifier == kBack)
        return state.backEnabled;
    // Identifiers without a rule of their own, such as kRecord and kMenu, end here enabled, and so
    // does an unknown one.
    return true;
}

bool KLTopBarValidation::isControlEnabled(const QString &identifier, const KLTopBarState &state)
{
    // Preparing a recording disables every control, before its own rule is asked.
    if (state.appStatus & KLAppStatus::PrepareRecording)
        return false;
    if (identifier == kRecord && state.deviceInstallationInProgress)
        return false;
    return validateToolBarItem(identifier, state);
}

KLSwitchLook KLTopBarValidation::organizerSwitch(const KLTopBarState &state)
{
    if (state.activeLayout == KLMainLayout::kOrganizerLayout)
        return { false, false, true, true, QStringLiteral("Organizer_Tab_Active"), QStringLiteral("Organizer_Tab_ActivePressed") };
    return { false, false, false, true, QStringLiteral("Organizer_Normal"), QStringLiteral("Organizer_normal_Pressed") };
}

KLSwitchLook KLTopBarValidation::editSwitch(bool flag, const KLTopBarState &state)
{
    // A movie makes the image switch the special one; videoEditSwitch() passes the image type for
    // the opposite effect.
    return editLook(flag, state, kMovieMedia, state.editLayoutEnabled,
                    { QStringLiteral("Image_Edit_Active"), QStringLiteral("Image_Edit_Active_Pressed"),
                      QStringLiteral("Image_Edit_Normal"), QStringLiteral("Image_Edit_Normal_Pressed") });
}

KLSwitchLook KLTopBarValidation::videoEditSwitch(bool flag, const KLTopBarState &state)
{
    return editLook(flag, state, kImageMedia, state.videoEditLayoutEnabled,
                    { QStringLiteral("Video_Edit_Active"), QStringLiteral("Video_Edit_Active_Pressed"),
                      QStringLiteral("Video_Edit_Normal"), QStringLiteral("Video_Edit_Normal_Pressed") });
}
