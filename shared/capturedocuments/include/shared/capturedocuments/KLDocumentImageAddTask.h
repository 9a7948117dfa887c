#pragma once

#include "shared/capturedocuments/KLDocumentImageAddRequest.h"

#include "shared/database/KLBuildProgressSheet.h"

#include <QPointF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The progress sheet's text while images are added: "Adding image".
inline constexpr int kAddingImageProgressType = 4;

// Adds dropped image files to an open document behind a progress sheet: the
// request makes the image annotations on a worker thread, the editor adds
// them (annotationAddActionHandler, one undoable step). When any file fails
// the user is told and nothing is added. The caller keeps the task until its
// completion ran.
class KLDocumentImageAddTask : public std::enable_shared_from_this<KLDocumentImageAddTask>
{
public:
    using ProgressSheetFactory = std::function<std::unique_ptr<KLBuildProgressSheet>()>;
    // The annotations added, or nothing when the drop failed.
    using CompletionHandler = std::function<void(const std::optional<KLDocumentImageAddRequest::Objects> &)>;

    KLDocumentImageAddTask(QString inputDocumentKey, QStringList images, QPointF locationInDocument,
                           KLDocumentImageAddRequest::AnnotationAdder annotationAddActionHandler,
                           ProgressSheetFactory makeSheet, CompletionHandler completionHandler);

    // Main thread.
    void executeTask();

private:
    void addImagesToDocument();
    void didCompleteProgress(double fraction);
    void didFinish(const KLDocumentImageAddRequest::Outcome &outcome);

    QString mInputDocumentKey;
    QStringList mImages;
    QPointF mLocationInDocument;
    KLDocumentImageAddRequest::AnnotationAdder mAnnotationAddActionHandler;
    ProgressSheetFactory mMakeSheet;
    CompletionHandler mCompletionHandler;
    std::unique_ptr<KLBuildProgressSheet> mProgressController;
};
