/*
 * Decides whether a menu item is enabled, and maps menu actions to the names sent to responders.
 * validateMenuItem() applies the general refusals first, then the action's own rule in row(); an
 * action without a rule is enabled. All rules read a KLMenuState that the caller has filled in,
 * including the responders' answers, so nothing here queries the program or changes it.
 * KLMenuResponders uses the same name map to find an action's target.
 */
#include "app/shell/KLMenuValidation.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLMainLayout.h"

#include <QSet>
#include <QStringList>

namespace {

// Zero is a real media type, not a sign that no document is open; the save: rule accepts every
// value from 0 up.
constexpr qint32 kImageMedia = 0;

// These are refused while a recording is being prepared. captureURLFromActiveBrowser: has a rule
// in row() as well, so it must pass both.
const QSet<QString> &captureActions()
{
    static const QSet<QString> actions { QStringLiteral("fullscreenCapture:"), QStringLiteral("timedFullscreenCapture:"),
                                         QStringLiteral("selectionCapture:"), QStringLiteral("objectCapture:"),
                                         QStringLiteral("menuCapture:"), QStringLiteral("openActiveBrowserURLInKelvano:"),
                                         QStringLiteral("captureURLFromActiveBrowser:") };
    return actions;
}

// A missing entry counts as a refusal. The key is the menu's own action name, so undo is looked up
// as undoFromFirstResponder:, not as the translated undo:.
bool answer(const KLMenuState &state, const QString &action)
{
    return state.responderAnswers.value(action, false);
}

bool editing(const KLMenuState &state)
{
    return state.activeLayout == KLMainLayout::kEditLayout;
}

// Either flag alone makes the masked value non-zero and the result false. PrepareRecording is not
// part of this mask.
bool noRecording(const KLMenuState &state)
{
    return !(state.appStatus & (KLAppStatus::RecordingSession | KLAppStatus::ExternalDeviceRecording));
}

// Excludes three layouts by name, so any other layout value passes.
bool outsideCaptureLayouts(const KLMenuState &state)
{
    return state.activeLayout != KLMainLayout::kWebCaptureLayout && state.activeLayout != KLMainLayout::kCameraLayout
        && state.activeLayout != KLMainLayout::kPhoneLayout;
}

// ownOption is the view option the item itself would select, so the item for the view already
// showing is disabled. For example, with viewOption equal to kOnlyWorkbench, showOnlyWorkbench: is
// refused whatever the layout.
bool layoutItemEnabled(const KLMenuState &state, qint32 ownOption)
{
    return !state.trashCollection && noRecording(state) && state.viewOption != ownOption
        && (state.activeLayout == KLMainLayout::kOrganizerLayout || editing(state));
}

// The row of the table for the action; nullopt when no row names it.
std::optional<bool> row(const QString &action, qint64 tag, const KLMenuState &state)
{
    // The rules below are tried from top to bottom and the first one naming the action decides.
    // Returning false disables the item, while nullopt says that there is no rule, so the two must
    // not be confused.
    static const QStringList textActions { QStringLiteral("undoFromFirstResponder:"), QStringLiteral("redoFromFirstResponder:"),
                                           QStringLiteral("cut:"), QStringLiteral("copy:"),
                                           QStringLiteral("paste:"), QStringLiteral("delete:"),
                                           QStringLiteral("selectAll:") };
    static const QStringList annotationActions { QStringLiteral("flipHorizontal:"), QStringLiteral("flipVertical:"),
                                                 QStringLiteral("frontLayer:"), QStringLiteral("backLayer:"),
                                                 QStringLiteral("alignAnnotations:"),
                                                 QStringLiteral("bringAnnotationTopmost:") };
    static const QStringList documentActions { QStringLiteral("selectCanvas:"), QStringLiteral("changeCanvasColor:"),
                                               QStringLiteral("resizeCanvasToFitAnnotations:"),
                                               QStringLiteral("resizeDocument:") };
    static const QStringList collectionActions { QStringLiteral("createCollection:"), QStringLiteral("renameCollection:"),
                                                 QStringLiteral("editSmartCollection:"), QStringLiteral("deleteCollection:"),
                                                 QStringLiteral("duplicateCollection:") };
    if (textActions.contains(action))
        return answer(state, action);
    // Text focus refuses these two even if a responder would accept them, because unlike cut: or
    // copy: they are not passed to the focused text widget.
    if (action == QStringLiteral("duplicateFromFirstResponder:") || action == QStringLiteral("invertSelectionOfFirstResponder:"))
        return !state.textResponder && answer(state, action);
    if (documentActions.contains(action))
        return editing(state) && answer(state, action);
    // Flattening needs an image document on top of the conditions that revert and clear have: the
    // edit layout, no crop mode and a willing responder.
    if (action == QStringLiteral("flattenImage:"))
        return state.activeDocumentMediaType == kImageMedia && editing(state) && !state.inCropMode && answer(state, action);
    if (action == QStringLiteral("revertToOriginal:") || action == QStringLiteral("clearAnnotations:"))
        return editing(state) && !state.inCropMode && answer(state, action);
    // With kLockTag the responder must agree. With any other tag the edit layout is enough, and
    // the answer is not read.
    if (action == QStringLiteral("updateLockState:"))
        return editing(state) && (tag != KLMenuValidation::kLockTag || answer(state, action));
    if (annotationActions.contains(action))
        return editing(state) && answer(state, action);
    if (action == QStringLiteral("zoomIn:") || action == QStringLiteral("zoomOut:") || action == QStringLiteral("actualSize:")
        || action == QStringLiteral("zoomToFit:"))
        return editing(state) && answer(state, action);
    // No layout test applies here; the responder's answer alone decides, so these can be enabled
    // outside the edit layout.
    if (collectionActions.contains(action) || action == QStringLiteral("split:")
        || action == QStringLiteral("openChosenCapture:"))
        return answer(state, action);
    if (action == QStringLiteral("showOnlyWorkbench:"))
        return layoutItemEnabled(state, KLMenuValidation::kOnlyWorkbench);
    if (action == QStringLiteral("showWorkbenchTools:"))
        return layoutItemEnabled(state, KLMenuValidation::kEditingTools);
    // Stricter than layoutItemEnabled() on the layout, as the organizer does not qualify, but
    // without its tests for the trash collection and the current view option.
    if (action == QStringLiteral("showWorkbenchCaptureTray:") || action == QStringLiteral("showOnlyBrowser:"))
        return noRecording(state) && editing(state);
    if (action == QStringLiteral("showInformationView:"))
        return outsideCaptureLayouts(state);
    if (action == QStringLiteral("emptyTrash:"))
        return state.activeLayout == KLMainLayout::kOrganizerLayout && state.trashCanBeEmptied;
    // Only RecordingSession is tested, not the wider noRecording(), so recording from an external
    // device does not by itself disable this item.
    if (action == QStringLiteral("screenRecord:"))
        return !(state.appStatus & KLAppStatus::RecordingSession) && !state.modalWindow && !state.attachedSheet;
    if (action == QStringLiteral("sortByField:") || action == QStringLiteral("sortByOrder:"))
        return noRecording(state) && state.activeLayout != KLMainLayout::kWebCaptureLayout;
    // An import must not start beside another import or a library migration, nor under a modal
    // window or sheet.
    if (action == QStringLiteral("openImportPanel:"))
        return !state.importRuns && !state.libraryMigrationRuns && !state.modalWindow && !state.attachedSheet;
    if (action == QStringLiteral("importFromClipboard:"))
        return state.clipboardImportable && !state.importRuns && !state.libraryMigrationRuns && !state.modalWindow
            && !state.attachedSheet;
    if (action == QStringLiteral("openWebArchive:"))
        return state.webArchiveSelected && !state.modalWindow && !state.attachedSheet;
    if (action == QStringLiteral("captureURLFromActiveBrowser:"))
        return !state.activeBrowserCaptureRuns;
    if (action == QStringLiteral("createEmptyCanvas:"))
        return !state.modalWindow && !state.attachedSheet;
    if (action == QStringLiteral("saveAs:") || action == QStringLiteral("exportVideo:"))
        return state.exportTargetAvailable && !state.modalWindow && !state.attachedSheet;
    if (action == QStringLiteral("printDocument:"))
        return state.printAvailable && !state.modalWindow && !state.attachedSheet;
    if (action == QStringLiteral("exportAsPdf:"))
        return state.pdfExportAvailable && !state.modalWindow && !state.attachedSheet;
    if (action == QStringLiteral("mail:"))
        return state.mailAvailable && !state.modalWindow && !state.attachedSheet;
    // A negative media type fails here, so the item needs an active document with a valid type as
    // well as the edit layout outside crop mode.
    if (action == QStringLiteral("save:"))
        return state.activeDocumentMediaType >= 0 && editing(state) && !state.inCropMode;
    if (action == QStringLiteral("openPreferenceExport:"))
        return !(state.appStatus & KLAppStatus::ExternalDeviceRecording);
    // Reached by terminate: and aboutKelvano:, for example, and by capture actions such as
    // menuCapture:, which depend only on the general refusals.
    return std::nullopt;
}

} // namespace

// Every general refusal must pass before the action's own rule is read, so a rule in row() can
// narrow what is enabled but cannot override a refusal.
bool KLMenuValidation::validateMenuItem(const QString &action, qint64 tag, const KLMenuState &state)
{
    if (action == QStringLiteral("screenRecord:") && state.deviceInstallationInProgress)
        return false;
    if (captureActions().contains(action) && (state.appStatus & KLAppStatus::PrepareRecording))
        return false;
    // Has no exceptions: when action items are not allowed, terminate: is disabled too.
    if (!state.actionItemsAllowed)
        return false;
    // While the library migrates, quitting and the about item stay available and everything else
    // is refused. They have no rule in row(), so they end up enabled.
    if (state.libraryMigrationRuns && action != QStringLiteral("terminate:") && action != QStringLiteral("aboutKelvano:"))
        return false;
    // No rule means enabled, so a new action that needs conditions must get a rule in row();
    // leaving it out does not disable it.
    return row(action, tag, state).value_or(true);
}

// Only five names change: undo, redo, openChosenCapture:, duplicate and invert selection. The
// entries that map to themselves are still needed, since KLMenuResponders::target() returns no
// target for an action it cannot find here. The keys match those of its routing table, so a new
// routed action has to be added to both.
const QHash<QString, QString> &KLMenuValidation::chainActions()
{
    static const QHash<QString, QString> actions {
        { QStringLiteral("undoFromFirstResponder:"), QStringLiteral("undo:") },
        { QStringLiteral("redoFromFirstResponder:"), QStringLiteral("redo:") },
        { QStringLiteral("cut:"), QStringLiteral("cut:") },
        { QStringLiteral("copy:"), QStringLiteral("copy:") },
        { QStringLiteral("paste:"), QStringLiteral("paste:") },
        { QStringLiteral("delete:"), QStringLiteral("delete:") },
        { QStringLiteral("selectAll:"), QStringLiteral("selectAll:") },
        { QStringLiteral("openChosenCapture:"), QStringLiteral("openDocument:") },
        { QStringLiteral("duplicateFromFirstResponder:"), QStringLiteral("duplicate:") },
        { QStringLiteral("invertSelectionOfFirstResponder:"), QStringLiteral("invertSelection:") },
        { QStringLiteral("split:"), QStringLiteral("split:") },
        { QStringLiteral("updateLockState:"), QStringLiteral("updateLockState:") },
        { QStringLiteral("flipHorizontal:"), QStringLiteral("flipHorizontal:") },
        { QStringLiteral("flipVertical:"), QStringLiteral("flipVertical:") },
        { QStringLiteral("frontLayer:"), QStringLiteral("frontLayer:") },
        { QStringLiteral("backLayer:"), QStringLiteral("backLayer:") },
        { QStringLiteral("bringAnnotationTopmost:"), QStringLiteral("bringAnnotationTopmost:") },
        { QStringLiteral("alignAnnotations:"), QStringLiteral("alignAnnotations:") },
        { QStringLiteral("resizeDocument:"), QStringLiteral("resizeDocument:") },
        { QStringLiteral("selectCanvas:"), QStringLiteral("selectCanvas:") },
        { QStringLiteral("resizeCanvasToFitAnnotations:"), QStringLiteral("resizeCanvasToFitAnnotations:") },
        { QStringLiteral("changeCanvasColor:"), QStringLiteral("changeCanvasColor:") },
        { QStringLiteral("clearAnnotations:"), QStringLiteral("clearAnnotations:") },
        { QStringLiteral("revertToOriginal:"), QStringLiteral("revertToOriginal:") },
        { QStringLiteral("flattenImage:"), QStringLiteral("flattenImage:") },
        { QStringLiteral("zoomIn:"), QStringLiteral("zoomIn:") },
        { QStringLiteral("zoomOut:"), QStringLiteral("zoomOut:") },
        { QStringLiteral("actualSize:"), QStringLiteral("actualSize:") },
        { QStringLiteral("zoomToFit:"), QStringLiteral("zoomToFit:") },
        { QStringLiteral("createCollection:"), QStringLiteral("createCollection:") },
        { QStringLiteral("renameCollection:"), QStringLiteral("renameCollection:") },
        { QStringLiteral("deleteCollection:"), QStringLiteral("deleteCollection:") },
        { QStringLiteral("duplicateCollection:"), QStringLiteral("duplicateCollection:") },
        { QStringLiteral("editSmartCollection:"), QStringLiteral("editSmartCollection:") },
    };
    return actions;
}
