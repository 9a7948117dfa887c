#include "app/import/KLQueuedImports.h"

#include "app/import/KLImportHandler.h"

#include "platform/foundation/Dispatch.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcQueuedImports, "pixmosa.app.import")

// How often a batch waiting for a modal window to close looks again.
constexpr std::chrono::milliseconds kModalRetry(250);

} // namespace

KLQueuedImports::KLQueuedImports() = default;
KLQueuedImports::~KLQueuedImports() = default;

void KLQueuedImports::importPaths(const QStringList &paths, QWidget *baseWindow)
{
    if (paths.isEmpty())
        return;
    mWaiting.append({ paths, baseWindow });
    if (mRunning)
        qCInfo(lcQueuedImports) << paths.size() << "file(s) wait for the import under way";
    startNext();
}

void KLQueuedImports::startNext()
{
    if (mRunning || mRetryPosted || mWaiting.isEmpty())
        return;
    const Batch batch = mWaiting.first();
    auto handler = std::make_unique<KLImportHandler>();
    handler->setBaseWindow(batch.baseWindow);
    KLImportHandler *started = handler.get();
    mRunning = std::move(handler);
    if (!started->beginImportWithPaths(batch.paths, [this](int) { importEnded(); })) {
        // A modal window is up: the batch keeps its place.
        mRunning.reset();
        mRetryPosted = true;
        platform::dispatchAfter(kModalRetry, [this, alive = std::weak_ptr<int>(mLifetime)] {
            if (alive.expired())
                return;
            mRetryPosted = false;
            startNext();
        });
        return;
    }
    mWaiting.removeFirst();
}

void KLQueuedImports::importEnded()
{
    // The handler is let go once its completion has returned.
    platform::dispatchMain([this, alive = std::weak_ptr<int>(mLifetime)] {
        if (alive.expired())
            return;
        mRunning.reset();
        startNext();
    });
}
