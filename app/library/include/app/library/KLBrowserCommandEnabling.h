#pragma once

#include <QList>
#include <QString>

// The library's document commands.
enum class KLBrowserCommand {
    Cut,
    Copy,
    Paste,
    Delete,
    Duplicate,
    SelectAll,
    InvertSelection,
    Undo,
    Redo,
    EmptyTrash,
    TrashRestore,
    TrashDelete,
    Other,
};

// What the browser's commands are enabled by, gathered from the organizer,
// the engine and the pasteboard, so that the enabling table is one pure
// function.
struct KLBrowserCommandFacts
{
    // The collection shown (a search shows its parent's facts as parent).
    qint64 collectionType = 0;
    QString collectionKey;
    qint64 parentCollectionType = 0;
    QString parentCollectionKey;
    QString defaultImageCollectionKey;
    qsizetype documentCount = 0;
    qsizetype selectedCount = 0;
    // The media types (0 image, 1 movie) of the copied documents' records.
    QList<qint32> pasteboardMediaTypes;
    bool modalOrSheet = false;
    bool canDelete = false;
    bool canUndo = false;
    bool canRedo = false;
    bool activeDocumentIsMovie = false;
    bool trashHasDocuments = false;
    // A copy or cut is under way.
    bool clipboardTaskRuns = false;
};

class KLBrowserCommandEnabling
{
public:
    // 2 (mixed) for an empty list, else the first record's type unless a
    // later one differs, which makes it 2.
    static qint32 mediaTypeOfRecords(const QList<qint32> &mediaTypes);
    static bool shouldEnablePaste(const KLBrowserCommandFacts &facts);
    static bool shouldEnableDuplicate(const KLBrowserCommandFacts &facts);
    // Every command is disabled while a modal window or a sheet is up. Copy
    // needs a selection outside the trash, Cut one outside the trash and the
    // smart collections (and their searches), neither while one runs.
    static bool isEnabled(KLBrowserCommand command, const KLBrowserCommandFacts &facts);
};
