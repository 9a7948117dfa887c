#pragma once

#include "shared/database/KLBuildProgressSheet.h"

#include "platform/foundation/Error.h"

#include <QStringList>

#include <functional>
#include <memory>

// The progress sheet's text while documents are copied: "COPYING".
inline constexpr int kCopyingProgressType = 2;

// Duplicates documents of the library one after another on a worker thread
// behind a progress sheet, then adds the copies to the collection shown (a
// user collection, or a child collection's parent), announces them
// (kKLDocumentCreationNotification with the internal-source mark) and shows
// the first error once. The caller keeps the task until its completion ran.
class KLDocumentDuplicateTask : public std::enable_shared_from_this<KLDocumentDuplicateTask>
{
public:
    using ProgressSheetFactory = std::function<std::unique_ptr<KLBuildProgressSheet>()>;
    // The keys of the copies made, in the order they were made, and the
    // first error (the null error for none).
    using CompletionHandler = std::function<void(const QStringList &, const platform::Error &)>;

    KLDocumentDuplicateTask(QStringList inputDocumentKeys, ProgressSheetFactory makeSheet,
                            CompletionHandler completionHandler);

    // Main thread.
    void executeTask();

    QStringList inputDocumentKeys() const { return mInputDocumentKeys; }
    QStringList completedDocumentKeys() const { return mCompletedDocumentKeys; }

private:
    void duplicateInputDocuments();
    void didPerform(const QString &key);
    void didErrorOccurred(const platform::Error &error);
    void didReport();
    void complete();
    void announce();

    QStringList mInputDocumentKeys;
    ProgressSheetFactory mMakeSheet;
    CompletionHandler mCompletionHandler;
    std::unique_ptr<KLBuildProgressSheet> mProgressController;
    QStringList mCompletedDocumentKeys;
    qsizetype mCompletionCount = 0;
    platform::Error mError;
};
