/*
 * Checks which menu items KLMenuValidation enables for a given KLMenuState. The first test works
 * by difference: it starts from a state in which nearly everything is enabled, changes one
 * condition and compares the complete list of disabled actions with the expected one. The later
 * tests start from a default state or set single responder answers, to show which rules hold
 * without a responder, how recording items react to status and windows, and how the lock and text
 * items behave. State is passed in explicitly, so no window or application object is needed here.
 */
#include "app/shell/KLMenuValidation.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLMainLayout.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using V = KLMenuValidation;

// An image being edited, with every responder of the chain agreeing.
KLMenuState editingAnImage()
{
    // The baseline must leave each condition favourable, because the table below blames whatever
    // is disabled on the one change a row makes. Media type 0 goes with an image here; the rows
    // below use 1 for a movie and -1 for no active document.
    KLMenuState state;
    state.activeLayout = KLMainLayout::kEditLayout;
    state.activeDocumentMediaType = 0;
    state.viewOption = V::kBrowserOnly;
    state.clipboardImportable = true;
    state.trashCanBeEmptied = true;
    state.exportTargetAvailable = true;
    state.printAvailable = true;
    state.webArchiveSelected = true;
    // Answers are entered under the keys of chainActions() itself, so an action added to that
    // table gets its yes here without an edit to this test.
    for (auto it = V::chainActions().cbegin(); it != V::chainActions().cend(); ++it)
        state.responderAnswers.insert(it.key(), true);
    return state;
}

// The main window's own items: the layouts, the information panel and the sort.
const QStringList &viewItems()
{
    // Built once on the first call and handed out by reference. These actions are kept apart from
    // the chain's own keys and joined to them in allActions().
    static const QStringList items { QStringLiteral("showOnlyBrowser:"), QStringLiteral("showWorkbenchTools:"),
                                     QStringLiteral("showOnlyWorkbench:"), QStringLiteral("showWorkbenchCaptureTray:"),
                                     QStringLiteral("showInformationView:"), QStringLiteral("sortByField:"),
                                     QStringLiteral("sortByOrder:") };
    return items;
}

// Gives the actions the tests ask about: the keys of chainActions(), the actions named here and
// viewItems(). An action that is in none of these is never asked about by disabled(), so a new
// item with a rule of its own has to be added to the list.
const QStringList &allActions()
{
    static const QStringList actions = [] {
        QStringList all = V::chainActions().keys();
        all += { QStringLiteral("fullscreenCapture:"), QStringLiteral("timedFullscreenCapture:"),
                 QStringLiteral("selectionCapture:"), QStringLiteral("objectCapture:"),
                 QStringLiteral("menuCapture:"), QStringLiteral("screenRecord:"),
                 QStringLiteral("stopRecording:"), QStringLiteral("pauseRecording:"), QStringLiteral("cancelRecording:"),
                 QStringLiteral("exportVideo:"), QStringLiteral("openPreferenceExport:"),
                 QStringLiteral("displayHelp:"), QStringLiteral("terminate:"), QStringLiteral("save:"),
                 QStringLiteral("openImportPanel:"), QStringLiteral("importFromClipboard:"),
                 QStringLiteral("emptyTrash:"), QStringLiteral("createEmptyCanvas:"), QStringLiteral("saveAs:"),
                 QStringLiteral("printDocument:"), QStringLiteral("openWebArchive:"),
                 QStringLiteral("captureURLFromActiveBrowser:"), QStringLiteral("openActiveBrowserURLInKelvano:") };
        all += viewItems();
        // An action may be both a chain key and named above. Duplicates go and the rest is sorted,
        // because disabled() keeps this order and its result is compared with lists that went
        // through sorted().
        all.removeDuplicates();
        all.sort();
        return all;
    }();
    return actions;
}

// Asks validateMenuItem() about each action in allActions() and keeps the refused ones, so the
// result is sorted and free of duplicates. One tag serves for all of them; the default 0 makes
// updateLockState: count as the unlock item.
QStringList disabled(const KLMenuState &state, qint64 tag = 0)
{
    QStringList result;
    for (const QString &action : allActions())
        if (!V::validateMenuItem(action, tag, state))
            result.append(action);
    return result;
}

// The list arrives by value, so the removal leaves the caller's list untouched. An action that is
// not in the list changes nothing.
QStringList without(QStringList list, const QString &action)
{
    list.removeAll(action);
    return list;
}

// Brings an expected list into the form disabled() returns. Expected lists are joined from
// overlapping parts, and without this step a repeated name or a different order would fail the
// comparison.
QStringList sorted(QStringList list)
{
    list.removeDuplicates();
    list.sort();
    return list;
}

} // namespace

// Runs each row from a fresh baseline and compares the whole set of disabled items, so an item
// wrongly disabled fails a row just as one wrongly left enabled does.
TEST(KLMenuValidation, EveryItemByLayoutStatusSelectionAndResponders)
{
    // These 21 items are off in the library, web-capture and camera layouts alike. The last two
    // layouts add further items to the list in their own rows.
    const QStringList editOnly { QStringLiteral("selectCanvas:"), QStringLiteral("changeCanvasColor:"),
                                 QStringLiteral("resizeCanvasToFitAnnotations:"), QStringLiteral("resizeDocument:"),
                                 QStringLiteral("flattenImage:"), QStringLiteral("revertToOriginal:"),
                                 QStringLiteral("clearAnnotations:"), QStringLiteral("updateLockState:"),
                                 QStringLiteral("flipHorizontal:"), QStringLiteral("flipVertical:"),
                                 QStringLiteral("frontLayer:"), QStringLiteral("backLayer:"),
                                 QStringLiteral("alignAnnotations:"), QStringLiteral("bringAnnotationTopmost:"),
                                 QStringLiteral("zoomIn:"), QStringLiteral("zoomOut:"),
                                 QStringLiteral("actualSize:"), QStringLiteral("zoomToFit:"),
                                 QStringLiteral("showWorkbenchCaptureTray:"), QStringLiteral("showOnlyBrowser:"),
                                 QStringLiteral("save:") };
    // The trash is emptied from the library only.
    const QStringList outsideTheLibrary { QStringLiteral("emptyTrash:") };
    // Expected off while a recording is prepared. The rows for a running screen or camera
    // recording do not list them, so there they must stay enabled.
    const QStringList captures { QStringLiteral("fullscreenCapture:"), QStringLiteral("timedFullscreenCapture:"),
                                 QStringLiteral("selectionCapture:"), QStringLiteral("objectCapture:"),
                                 QStringLiteral("menuCapture:"), QStringLiteral("captureURLFromActiveBrowser:"),
                                 QStringLiteral("openActiveBrowserURLInKelvano:") };
    // An import in progress turns off just these two, while a modal window or an attached sheet
    // turns off these and the other entries of sheets.
    const QStringList imports { QStringLiteral("openImportPanel:"), QStringLiteral("importFromClipboard:") };
    // What opens a sheet of its own waits for the one up.
    const QStringList sheets = imports + QStringList { QStringLiteral("screenRecord:"), QStringLiteral("createEmptyCanvas:"), QStringLiteral("saveAs:"), QStringLiteral("exportVideo:"), QStringLiteral("printDocument:"), QStringLiteral("openWebArchive:") };
    // Layout and sort items that both a running screen recording and a camera recording turn off.
    // Each of those rows adds one more item: screenRecord: for the first, openPreferenceExport:
    // for the second.
    const QStringList recordingBlocked { QStringLiteral("showWorkbenchCaptureTray:"), QStringLiteral("showOnlyBrowser:"),
                                         QStringLiteral("showOnlyWorkbench:"), QStringLiteral("showWorkbenchTools:"),
                                         QStringLiteral("sortByField:"), QStringLiteral("sortByOrder:") };
    // Each row names a condition, the change that brings it about and the items it turns off.
    // emptyTrash: may be left out of a row, because the loop adds it for the layouts outside the
    // library. To add a row, change as little of the state as the condition needs.
    const struct
    {
        const char *description;
        std::function<void(KLMenuState &)> change;
        QStringList disabled;
    } cases[] = {
        { "an image edited", [](KLMenuState &) {}, outsideTheLibrary },
        { "the action-item validator says no (launch, tutorial, modal window in either program)",
          [](KLMenuState &s) { s.actionItemsAllowed = false; }, allActions() },
        { "a library migration runs",
          [](KLMenuState &s) { s.libraryMigrationRuns = true; }, without(allActions(), QStringLiteral("terminate:")) },
        { "a recording is prepared", [](KLMenuState &s) { s.appStatus = KLAppStatus::PrepareRecording; }, captures },
        { "a screen recording runs", [](KLMenuState &s) { s.appStatus = KLAppStatus::RecordingSession; },
          recordingBlocked + QStringList { QStringLiteral("screenRecord:") } },
        { "a camera records", [](KLMenuState &s) { s.appStatus = KLAppStatus::ExternalDeviceRecording; },
          recordingBlocked + QStringList { QStringLiteral("openPreferenceExport:") } },
        { "the helper installs the sound device", [](KLMenuState &s) { s.deviceInstallationInProgress = true; }, { QStringLiteral("screenRecord:") } },
        { "a modal window", [](KLMenuState &s) { s.modalWindow = true; }, sheets },
        { "a sheet on the main window", [](KLMenuState &s) { s.attachedSheet = true; }, sheets },
        { "an import runs", [](KLMenuState &s) { s.importRuns = true; }, imports },
        { "nothing on the clipboard the import takes", [](KLMenuState &s) { s.clipboardImportable = false; }, { QStringLiteral("importFromClipboard:") } },
        { "no one selected document with a web archive", [](KLMenuState &s) { s.webArchiveSelected = false; }, { QStringLiteral("openWebArchive:") } },
        { "the page of the user's browser is being captured", [](KLMenuState &s) { s.activeBrowserCaptureRuns = true; }, { QStringLiteral("captureURLFromActiveBrowser:") } },
        { "the library",
          [](KLMenuState &s) {
              // Two fields change together here: the library row stands for a state with no active
              // document as well as another layout. The web-capture and camera rows change the
              // layout alone and keep the image active.
              s.activeLayout = KLMainLayout::kOrganizerLayout;
              s.activeDocumentMediaType = -1;
          },
          editOnly },
        { "the web-capture layout",
          [](KLMenuState &s) { s.activeLayout = KLMainLayout::kWebCaptureLayout; },
          editOnly
              + QStringList { QStringLiteral("showInformationView:"), QStringLiteral("sortByField:"),
                              QStringLiteral("sortByOrder:"), QStringLiteral("showOnlyWorkbench:"),
                              QStringLiteral("showWorkbenchTools:") } },
        { "the camera layout", [](KLMenuState &s) { s.activeLayout = KLMainLayout::kCameraLayout; },
          editOnly
              + QStringList { QStringLiteral("showInformationView:"), QStringLiteral("showOnlyWorkbench:"),
                              QStringLiteral("showWorkbenchTools:") } },
        { "no document is active", [](KLMenuState &s) { s.activeDocumentMediaType = -1; }, { QStringLiteral("flattenImage:"), QStringLiteral("save:") } },
        { "a movie edited", [](KLMenuState &s) { s.activeDocumentMediaType = 1; }, { QStringLiteral("flattenImage:") } },
        { "cropping", [](KLMenuState &s) { s.inCropMode = true; }, { QStringLiteral("flattenImage:"), QStringLiteral("revertToOriginal:"), QStringLiteral("clearAnnotations:"), QStringLiteral("save:") } },
        { "no one document to export or print",
          [](KLMenuState &s) {
              // Both fields are cleared in one row: the list holds the export items, saveAs: and
              // exportVideo:, together with printDocument:.
              s.exportTargetAvailable = false;
              s.printAvailable = false;
          },
          { QStringLiteral("saveAs:"), QStringLiteral("exportVideo:"), QStringLiteral("printDocument:") } },
        { "a text field is edited", [](KLMenuState &s) { s.textResponder = true; }, { QStringLiteral("duplicateFromFirstResponder:"), QStringLiteral("invertSelectionOfFirstResponder:") } },
        { "the workbench alone shows", [](KLMenuState &s) { s.viewOption = V::kOnlyWorkbench; }, { QStringLiteral("showOnlyWorkbench:") } },
        { "the editing tools show", [](KLMenuState &s) { s.viewOption = V::kEditingTools; }, { QStringLiteral("showWorkbenchTools:") } },
        { "the trash is selected", [](KLMenuState &s) { s.trashCollection = true; }, { QStringLiteral("showOnlyWorkbench:"), QStringLiteral("showWorkbenchTools:") } },
        // The unlock item (any tag but the lock item's) asks no responder.
        { "no responder performs anything", [](KLMenuState &s) { s.responderAnswers.clear(); },
          without(V::chainActions().keys(), QStringLiteral("updateLockState:")) },
    };
    for (const auto &c : cases) {
        // The state is rebuilt for each row, so that no change carries over into the next one.
        KLMenuState state = editingAnImage();
        c.change(state);
        // Worked through for the movie row: the layout is still the edit layout, so the expected
        // list is emptyTrash: plus flattenImage:, two items. For the library row nothing is added
        // and the 21 of editOnly remain. In the first row emptyTrash: comes from both sides, and
        // sorted() reduces it to one.
        const QStringList layoutBound = state.activeLayout == KLMainLayout::kOrganizerLayout ? QStringList() : outsideTheLibrary;
        EXPECT_EQ(disabled(state), sorted(layoutBound + c.disabled)) << c.description;
    }
}

// Neither state here holds a responder answer, so an item that came to depend on the responder
// chain would turn up disabled and fail its row.
TEST(KLMenuValidation, TheViewItemsAndEmptyTrashAreEnabledByTheirOwnRulesWithoutAResponder)
{
    KLMenuState library;
    library.activeLayout = KLMainLayout::kOrganizerLayout;
    library.trashCanBeEmptied = true;
    // A copy taken after the trash flag was set. The later change to library therefore does not
    // reach it, and only its layout and view option differ.
    KLMenuState editing = library;
    editing.activeLayout = KLMainLayout::kEditLayout;
    editing.viewOption = V::kEditingTools;
    // The rows hold references to the two states, not copies. showWorkbenchTools: has no editing
    // row because that state already shows the editing tools, which turns the item off.
    const struct
    {
        const char *action;
        const KLMenuState &state;
    } enabled[] = {
        { "showOnlyWorkbench:", library },
        { "showWorkbenchTools:", library },
        { "showInformationView:", library },
        { "sortByField:", library },
        { "sortByOrder:", library },
        { "emptyTrash:", library },
        { "showOnlyBrowser:", editing },
        { "showWorkbenchCaptureTray:", editing },
        { "showOnlyWorkbench:", editing },
        { "showInformationView:", editing },
    };
    for (const auto &item : enabled)
        EXPECT_TRUE(V::validateMenuItem(QString::fromLatin1(item.action), 0, item.state)) << item.action;
    // Must follow the loop, since the library rows above refer to this same object and would
    // otherwise see an empty trash.
    library.trashCanBeEmptied = false;
    EXPECT_FALSE(V::validateMenuItem(QStringLiteral("emptyTrash:"), 0, library)) << "an empty trash";
}

// The recording items by the application's status and its windows: a new
// recording waits for a running one and for any modal window or sheet; the
// running recording's own controls are always there.
TEST(KLMenuValidation, TheRecordingItemsByStatusAndModalState)
{
    // The order of these four is that of the enabled array in each row; the inner loop pairs them
    // by index, so a change to one needs the same change in the other.
    const QStringList actions { QStringLiteral("screenRecord:"), QStringLiteral("stopRecording:"),
                                QStringLiteral("pauseRecording:"), QStringLiteral("cancelRecording:") };
    const struct
    {
        const char *description;
        // Status values are combined as bits: the row where the helper records sets Recording
        // beside RecordingSession, and a new recording must still be refused.
        // ExternalDeviceRecording by itself leaves screenRecord: enabled.
        qint32 status;
        bool modalWindow;
        bool sheet;
        bool installing;
        std::array<bool, 4> enabled; // record, stop, pause, cancel
    } cases[] = {
        { "nothing runs", 0, false, false, false, { true, true, true, true } },
        { "a recording is prepared", KLAppStatus::PrepareRecording, false, false, false, { true, true, true, true } },
        { "a screen recording runs", KLAppStatus::RecordingSession, false, false, false, { false, true, true, true } },
        { "the helper records", KLAppStatus::Recording | KLAppStatus::RecordingSession, false, false, false, { false, true, true, true } },
        { "a camera records", KLAppStatus::ExternalDeviceRecording, false, false, false, { true, true, true, true } },
        { "a modal window", 0, true, false, false, { false, true, true, true } },
        { "a sheet on the main window", 0, false, true, false, { false, true, true, true } },
        { "the helper installs the sound device", 0, false, false, true, { false, true, true, true } },
    };
    for (const auto &c : cases) {
        // Fields a row does not name keep their defaults, so no responder answers and no chosen
        // layout play a part in the result.
        KLMenuState state;
        state.appStatus = c.status;
        state.modalWindow = c.modalWindow;
        state.attachedSheet = c.sheet;
        state.deviceInstallationInProgress = c.installing;
        for (qsizetype i = 0; i < actions.size(); ++i)
            EXPECT_EQ(V::validateMenuItem(actions.at(i), 0, state), c.enabled.at(size_t(i))) << c.description << " " << qPrintable(actions.at(i));
    }
    // Nothing records in this state, yet stop, pause and cancel are checked too:
    // actionItemsAllowed outranks the rule that otherwise keeps them enabled.
    KLMenuState locked;
    locked.actionItemsAllowed = false;
    for (const QString &action : actions)
        EXPECT_FALSE(V::validateMenuItem(action, 0, locked)) << "launch, tutorial or a modal window of either program: " << qPrintable(action);
}

// The same action serves two menu items that differ by tag. With the lock tag the responder's
// answer counts; with the unlock tag it does not, but the layout rule still applies to it.
TEST(KLMenuValidation, TheLockItemUnlocksAlwaysAndLocksWhenTheSelectionCan)
{
    KLMenuState state = editingAnImage();
    // Replaces the yes that editingAnImage() entered for this action, while the other answers stay
    // as they were.
    state.responderAnswers.insert(QStringLiteral("updateLockState:"), false);
    const QString lock = QStringLiteral("updateLockState:");
    EXPECT_FALSE(V::validateMenuItem(lock, V::kLockTag, state));
    EXPECT_TRUE(V::validateMenuItem(lock, V::kUnlockTag, state));
    state.activeLayout = KLMainLayout::kOrganizerLayout;
    EXPECT_FALSE(V::validateMenuItem(lock, V::kUnlockTag, state)) << "outside the edit layout";
}

// While a text field is edited, paste: and copy: each follow their own entry in responderAnswers:
// the no set here turns off the first, and the baseline's yes keeps the second on.
TEST(KLMenuValidation, WithATextFieldTheEditItemsFollowIt)
{
    KLMenuState state = editingAnImage();
    state.textResponder = true;
    state.responderAnswers.insert(QStringLiteral("paste:"), false);
    EXPECT_FALSE(V::validateMenuItem(QStringLiteral("paste:"), 0, state));
    EXPECT_TRUE(V::validateMenuItem(QStringLiteral("copy:"), 0, state));
    EXPECT_TRUE(V::validateMenuItem(QStringLiteral("noSuchAction:"), 0, state)) << "an action no row names is enabled";
}
