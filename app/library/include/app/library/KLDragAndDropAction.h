#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class KLDocument;
class KLExportRequest;
class KLVideoExportAction;
class QWidget;

// Documents dropped into the folder the drop target named (a file manager's
// folder, the video editor's import folder): each image written at once in
// the drag-out format ("DefaultDragOutFormat"), each movie exported through
// the video export action (an edited one rendered) once the drop has
// happened. An unedited movie dropped into a folder of the library's own
// package (a movie's import folder) is not copied: the library has it. A
// file of the same name at the destination is never replaced without the
// user's choice (Replace, Cancel or Duplicate), for pictures and movies
// alike; a picture that could not be written, and a folder that cannot take
// files, are told. Names come from the documents, made one safe file name
// each and distinct within the drop.
//
// At the end, once in every case, "NSPasteboardDidProvidePromisedDataNotification"
// is posted with the movie files written, then the completion runs. The
// caller keeps the action (a std::shared_ptr) until then. Main thread.
class KLDragAndDropAction : public std::enable_shared_from_this<KLDragAndDropAction>
{
public:
    using Documents = QList<std::shared_ptr<KLDocument>>;

    // Alert answers of the name conflict.
    static constexpr int kReplaceAnswer = 0;
    static constexpr int kCancelAnswer = 1;
    static constexpr int kDuplicateAnswer = 2;

    explicit KLDragAndDropAction(Documents documents, QWidget *window = nullptr);
    ~KLDragAndDropAction();
    KLDragAndDropAction(const KLDragAndDropAction &) = delete;
    KLDragAndDropAction &operator=(const KLDragAndDropAction &) = delete;

    // The name the drop target gave the file of a drop of one document (its
    // extension follows the format); the document's own name otherwise.
    void setTargetFileName(const QString &name) { mTargetFileName = name; }
    // Writes the documents into the folder; the completion runs once, at the end.
    void handleExportWithDestination(const QString &folder, std::function<void()> completion);

    // Why the folder cannot take dropped files; nothing when it can.
    static std::optional<QString> folderProblem(const QString &folder);
    // The first "<base><n>.<extension>" (n = 1, 2 …) beside the path that is not there.
    static QString duplicatePath(const QString &path);

private:
    using Requests = QList<std::shared_ptr<KLExportRequest>>;
    // A file to be written, before its name conflict is settled.
    struct PlannedFile
    {
        std::shared_ptr<KLDocument> document;
        QString path;
        QString type;
    };
    using Planned = QList<PlannedFile>;

    void exportDocumentsToFolder(const QString &folder);
    std::optional<QString> moviePath(const std::shared_ptr<KLDocument> &document, const QString &folder);
    QString claimedPath(const QString &folder, const QString &documentName, const QString &extension);
    Requests settleConflicts(const Planned &planned) const;
    int confirmReplacementOfFile(const QString &path) const;
    void writeImages(const Requests &requests);
    void executeRequests(const Requests &movies);
    void finish(const QStringList &moviePaths);

    Documents mDocuments;
    QPointer<QWidget> mWindow;
    QString mTargetFileName;
    QSet<QString> mClaimedNames;
    // The movie export while it runs.
    std::shared_ptr<KLVideoExportAction> mExportAction;
    std::function<void()> mCompletion;
};
