/*
 * Checks which top bar controls are enabled, and how the layout switches look, for a given
 * snapshot of the program's state. The large table starts from one state in which everything is
 * enabled, applies one row's change to it and compares the whole list of enabled identifiers, so a
 * control that changes unexpectedly fails a row just as one that fails to change does. The other
 * tests cover an item whose validation and enabled state differ, and the enabling, on state and
 * pictures of the switches. No window is involved: KLTopBarValidation is given what it judges by
 * in a KLTopBarState.
 */
#include "app/topbar/KLTopBarValidation.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLMainLayout.h"

#include <gtest/gtest.h>

namespace {

using V = KLTopBarValidation;

// An image edited with everything it allows.
KLTopBarState editingAnImage()
{
    // Fields not set here keep their KLTopBarState defaults. The table's first row expects all
    // identifiers enabled from this state, so a new field whose default disables a control has to
    // be set here too.
    KLTopBarState state;
    state.activeLayout = KLMainLayout::kEditLayout;
    // 0 is an image; the cases below use 1 for a movie and -1 for no document.
    state.activeDocumentMediaType = 0;
    state.hasZoomResponder = true;
    state.zoomInEnabled = true;
    state.zoomOutEnabled = true;
    state.cameraCount = 1;
    state.sendToMenuShown = true;
    state.sendToEnabled = true;
    state.editLayoutEnabled = true;
    state.videoEditLayoutEnabled = true;
    state.frontEnabled = true;
    state.backEnabled = true;
    return state;
}

// Collects in the order of identifiers(). QStringList compares element by element, so this order
// has to match the one allBut() produces.
QStringList enabled(const KLTopBarState &state)
{
    QStringList result;
    for (const QString &identifier : V::identifiers())
        if (V::isControlEnabled(identifier, state))
            result.append(identifier);
    return result;
}

// Removes from the full list instead of building one up, which keeps the order of identifiers()
// whatever order the names in left have. A name that is not in the list is ignored by removeAll(),
// and the row would then expect everything enabled.
QStringList allBut(const QStringList &left)
{
    QStringList result = V::identifiers();
    for (const QString &identifier : left)
        result.removeAll(identifier);
    return result;
}

} // namespace

TEST(KLTopBarValidation, EveryControlByLayoutStatusAndSelection)
{
    const QStringList zoom { V::kZoomIn, V::kZoomOut, V::kZoomActual };
    const struct
    {
        const char *description;
        // Runs on a fresh editingAnImage() state, so rows do not build on one another. A case that
        // needs two conditions has to set both in its own lambda, as the library with a selection
        // does.
        std::function<void(KLTopBarState &)> change;
        // An empty list means the whole bar is off. Preparing a recording and recording from a
        // device give that, while a running RecordingSession leaves all controls enabled.
        QStringList expected;
    } cases[] = {
        { "an image edited", [](KLTopBarState &) {}, V::identifiers() },
        { "the bar switched off", [](KLTopBarState &s) { s.enableToolbar = false; }, {} },
        { "a camera or phone records", [](KLTopBarState &s) { s.appStatus = KLAppStatus::ExternalDeviceRecording; }, {} },
        { "a recording is prepared", [](KLTopBarState &s) { s.appStatus = KLAppStatus::PrepareRecording; }, {} },
        { "a screen recording runs", [](KLTopBarState &s) { s.appStatus = KLAppStatus::RecordingSession; },
          V::identifiers() },
        { "the helper installs the sound device", [](KLTopBarState &s) { s.deviceInstallationInProgress = true; },
          allBut({ V::kRecord }) },
        { "the edit layout without a document",
          [](KLTopBarState &s) { s.activeDocumentMediaType = -1; },
          allBut(zoom + QStringList { V::kPublish }) },
        { "a movie edited", [](KLTopBarState &s) { s.activeDocumentMediaType = 1; }, allBut(zoom) },
        { "no zoom responder", [](KLTopBarState &s) { s.hasZoomResponder = false; }, allBut(zoom) },
        { "zoomed in all the way", [](KLTopBarState &s) { s.zoomInEnabled = false; }, allBut({ V::kZoomIn }) },
        { "zoomed out all the way", [](KLTopBarState &s) { s.zoomOutEnabled = false; }, allBut({ V::kZoomOut }) },
        { "cropping", [](KLTopBarState &s) { s.inCropMode = true; }, allBut({ V::kPublish }) },
        { "no camera", [](KLTopBarState &s) { s.cameraCount = 0; }, allBut({ V::kWebCam }) },
        { "send-to not offered", [](KLTopBarState &s) { s.sendToMenuShown = false; }, allBut({ V::kSendTo }) },
        { "send-to cannot run", [](KLTopBarState &s) { s.sendToEnabled = false; }, allBut({ V::kSendTo }) },
        { "nothing to bring forward or send back",
          [](KLTopBarState &s) { s.frontEnabled = s.backEnabled = false; },
          allBut({ V::kFront, V::kBack }) },
        { "no layout to edit in",
          [](KLTopBarState &s) { s.editLayoutEnabled = s.videoEditLayoutEnabled = false; },
          allBut({ V::kEdit, V::kVideoEdit }) },
        { "the library with a selection",
          [](KLTopBarState &s) {
              // In the library kPublish follows the selection: this row keeps it, and the next
              // one, with the same layout and nothing selected, loses it.
              s.activeLayout = KLMainLayout::kOrganizerLayout;
              s.hasSelectedDocuments = true;
          },
          V::identifiers() },
        { "the library without a selection",
          [](KLTopBarState &s) { s.activeLayout = KLMainLayout::kOrganizerLayout; },
          allBut({ V::kPublish }) },
        { "the web-capture layout",
          [](KLTopBarState &s) { s.activeLayout = KLMainLayout::kWebCaptureLayout; },
          allBut({ V::kPublish, V::kInfo }) },
        { "the camera layout", [](KLTopBarState &s) { s.activeLayout = KLMainLayout::kCameraLayout; },
          allBut({ V::kPublish, V::kInfo }) },
        { "the phone layout", [](KLTopBarState &s) { s.activeLayout = KLMainLayout::kPhoneLayout; },
          allBut({ V::kPublish, V::kInfo }) },
        { "no layout yet", [](KLTopBarState &s) { s.activeLayout = 0; }, allBut({ V::kPublish }) },
    };
    for (const auto &c : cases) {
        // Made anew in the loop, because the change alters the state in place.
        KLTopBarState state = editingAnImage();
        c.change(state);
        EXPECT_EQ(enabled(state), c.expected) << c.description;
    }
}

TEST(KLTopBarValidation, TheRecordItemAnswersYesWhileTheSoundDeviceIsInstalledButIsDisabled)
{
    KLTopBarState state = editingAnImage();
    state.deviceInstallationInProgress = true;
    // The two questions get different answers for the same state: validation alone accepts the
    // record item, and isControlEnabled() also takes the installation into account. Code that
    // wants to know whether the button can be used has to ask the latter.
    EXPECT_TRUE(V::validateToolBarItem(V::kRecord, state));
    EXPECT_FALSE(V::isControlEnabled(V::kRecord, state));
}

TEST(KLTopBarValidation, TheLayoutSwitchesShowTheActiveLayoutAndTheMediaEdited)
{
    // The four flags are, in order: enabling is changed, enabled, on, and the look is changed. So
    // { true, true, false, true } enables a switch that is not on and gives it its normal
    // pictures.
    const KLSwitchLook imageActive { true, true, true, true, QStringLiteral("Image_Edit_Active"),
                                     QStringLiteral("Image_Edit_Active_Pressed") };
    const KLSwitchLook imageNormalOff { true, false, false, true, QStringLiteral("Image_Edit_Normal"),
                                        QStringLiteral("Image_Edit_Normal_Pressed") };
    const KLSwitchLook videoActive { true, true, true, true, QStringLiteral("Video_Edit_Active"),
                                     QStringLiteral("Video_Edit_Active_Pressed") };
    const KLSwitchLook videoNormalOff { true, false, false, true, QStringLiteral("Video_Edit_Normal"),
                                        QStringLiteral("Video_Edit_Normal_Pressed") };
    const KLSwitchLook videoNormalOn { true, true, false, true, QStringLiteral("Video_Edit_Normal"),
                                       QStringLiteral("Video_Edit_Normal_Pressed") };
    // Only the enabling half takes effect here: the switch is disabled, and the fourth flag says
    // its pictures are not touched.
    const KLSwitchLook disabledAsItIs { true, false, false, false, QString(), QString() };

    KLTopBarState movie = editingAnImage();
    movie.activeDocumentMediaType = 1;
    EXPECT_EQ(V::editSwitch(true, movie), imageNormalOff) << "a movie edited: the image switch is off and disabled";
    EXPECT_EQ(V::videoEditSwitch(true, movie), videoActive);

    const KLTopBarState image = editingAnImage();
    EXPECT_EQ(V::editSwitch(true, image), imageActive);
    EXPECT_EQ(V::videoEditSwitch(true, image), videoNormalOff);

    // The media type stays 0 from the base state, so what differs from the image case is the
    // layout alone.
    KLTopBarState library = editingAnImage();
    library.activeLayout = KLMainLayout::kOrganizerLayout;
    EXPECT_EQ(V::videoEditSwitch(true, library), videoNormalOn) << "outside the edit layout: enabled, not on";
    library.videoEditLayoutEnabled = false;
    // Same as videoNormalOff except for the first flag, giving { false, false, false, true }: the
    // pictures change, the enabling does not.
    KLSwitchLook untouchedEnabling = videoNormalOff;
    untouchedEnabling.changesEnabled = false;
    EXPECT_EQ(V::videoEditSwitch(true, library), untouchedEnabling) << "cannot open: off, enabling left alone";

    // The first argument is false in both calls, yet the results differ. With a movie edited the
    // image switch still gets its normal pictures; with an image edited its look is left alone.
    EXPECT_EQ(V::editSwitch(false, movie), imageNormalOff) << "switched off while a movie is edited";
    EXPECT_EQ(V::editSwitch(false, image), disabledAsItIs) << "switched off: disabled, look left as it is";

    // The organizer switch takes no enabling argument, and its on state follows the active layout:
    // on for the library, off while an image is edited.
    EXPECT_TRUE(V::organizerSwitch(library).on);
    EXPECT_EQ(V::organizerSwitch(library).image, QStringLiteral("Organizer_Tab_Active"));
    EXPECT_FALSE(V::organizerSwitch(image).on);
    EXPECT_EQ(V::organizerSwitch(image).alternateImage, QStringLiteral("Organizer_normal_Pressed"));
}
