#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class KLImportHandler;

// Files handed to the running program from outside (a second start with
// files, the file manager, the import command): each batch is imported in
// its turn through an import handler with its progress sheet on the base
// window, the next once the one before has ended. A batch that arrives
// while a modal window is up (an import's own sheet among them) waits until
// it has closed: nothing handed over is dropped. The application object
// keeps the program's one queue. Main thread.
class KLQueuedImports
{
public:
    KLQueuedImports();
    ~KLQueuedImports();
    KLQueuedImports(const KLQueuedImports &) = delete;
    KLQueuedImports &operator=(const KLQueuedImports &) = delete;

    void importPaths(const QStringList &paths, QWidget *baseWindow);
    // Batches handed over and not begun yet.
    qsizetype waitingCount() const { return mWaiting.size(); }
    bool isImporting() const { return bool(mRunning); }

private:
    void startNext();
    void importEnded();

    struct Batch
    {
        QStringList paths;
        QPointer<QWidget> baseWindow;
    };
    QList<Batch> mWaiting;
    std::unique_ptr<KLImportHandler> mRunning;
    bool mRetryPosted = false;
    // What was posted for later does nothing once the queue has gone.
    std::shared_ptr<int> mLifetime = std::make_shared<int>();
};
