#pragma once

#include <QHash>
#include <QString>

// Everything the main menu's enabling depends on, as plain values: read
// from the application status, the main window and its responder chain by
// KLMainMenu, made up by tests.
struct KLMenuState
{
    bool actionItemsAllowed = true;            // the action-item validator says yes
    bool deviceInstallationInProgress = false; // the helper installs the sound device
    bool libraryMigrationRuns = false;
    qint32 appStatus = 0;
    qint32 activeLayout = 0;
    qint32 activeDocumentMediaType = -1; // 0 image, 1 movie, -1 none
    bool inCropMode = false;
    bool modalWindow = false;
    bool attachedSheet = false;
    bool textResponder = false;            // a text field or text view of the main window has the focus
    qint32 viewOption = -1;                // -1 browser only, -2 editing tools, -3 only workbench, -4 capture tray
    bool trashCollection = false;          // the library shows the trash
    bool trashCanBeEmptied = false;        // the trash holds documents
    bool importRuns = false;               // an import into the library runs
    bool clipboardImportable = false;      // the clipboard holds a picture or files the import takes
    bool webArchiveSelected = false;       // the one selected document keeps a web archive
    bool activeBrowserCaptureRuns = false; // the page of the user's browser is being captured
    bool exportTargetAvailable = false;    // the export command has its one document, or the editor exports a region itself
    bool printAvailable = false;           // the print command has its one image
    bool pdfExportAvailable = false;       // Export as PDF has its images
    bool mailAvailable = false;            // Mail has documents, a mail program and no send running
    // The main window's responder chain: for each action it carries, whether
    // the responder that performs it enables it now; absent when nobody does.
    QHash<QString, bool> responderAnswers;
};

// The main menu's decision table: whether the item with this action (and
// tag) is enabled in the state. An action the table does not name is
// enabled.
class KLMenuValidation
{
public:
    KLMenuValidation() = delete;

    // The view options of the view menu's layout items.
    static constexpr qint32 kBrowserOnly = -1;
    static constexpr qint32 kEditingTools = -2;
    static constexpr qint32 kOnlyWorkbench = -3;
    static constexpr qint32 kCaptureTray = -4;
    // The lock item's tags: it shows "Lock", or "Unlock".
    static constexpr qint64 kLockTag = 3010;
    static constexpr qint64 kUnlockTag = 3011;

    static bool validateMenuItem(const QString &action, qint64 tag, const KLMenuState &state);

    // The actions the main window's responders perform (the browser, the
    // editor, the source list: KLMenuResponders), by the main menu's name,
    // and the name they travel under.
    static const QHash<QString, QString> &chainActions();
};
