#include "FilterSupport.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform::filters {

QImage toFilterFormat(const QImage &image)
{
    if (image.isNull() || image.format() == kFilterFormat)
        return image;
    return image.convertToFormat(kFilterFormat);
}

namespace detail {

QImage readablePixels(const QImage &image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    return toFilterFormat(image);
}

QImage newFilterImage(QSize size, QPoint offset, QImage::Format format)
{
    QImage image(size, format);
    if (!image.isNull())
        image.setOffset(offset);
    return image;
}

int itemsPerTask(qsizetype pixelsPerItem, qsizetype pixelsPerTask)
{
    return int(std::max<qsizetype>(1, pixelsPerTask / std::max<qsizetype>(1, pixelsPerItem)));
}

namespace {

// The ranges of one parallelFor call. Helpers that the pool starts after the
// work is done find no range left and touch nothing but this object, which
// they share, so the call can return without waiting for them.
struct ParallelJob
{
    const std::function<void(int, int)> *body = nullptr;
    int count = 0;
    int rangeCount = 0;
    std::atomic<int> nextRange { 0 };
    std::mutex mutex;
    std::condition_variable allDone;
    int doneRanges = 0;

    // Runs ranges until none is left.
    void work()
    {
        for (int range = nextRange++; range < rangeCount; range = nextRange++) {
            const int begin = int(qint64(count) * range / rangeCount);
            const int end = int(qint64(count) * (range + 1) / rangeCount);
            (*body)(begin, end);
            std::lock_guard lock(mutex);
            if (++doneRanges == rangeCount)
                allDone.notify_all();
        }
    }
};

} // namespace

void parallelFor(int count, int minPerTask, const FilterOptions &options, const std::function<void(int, int)> &body)
{
    if (count <= 0)
        return;
    const int cores = options.maxThreads > 0 ? options.maxThreads : QThread::idealThreadCount();
    const int maxRanges = std::max(1, count / std::max(1, minPerTask));
    const int threads = std::clamp(cores, 1, maxRanges);
    if (threads == 1) {
        body(0, count);
        return;
    }
    // A few ranges per thread even out bands that take longer than others.
    auto job = std::make_shared<ParallelJob>();
    job->body = &body;
    job->count = count;
    job->rangeCount = std::min(maxRanges, threads * 4);
    QThreadPool *pool = QThreadPool::globalInstance();
    for (int helper = 1; helper < threads; ++helper)
        pool->start([job] { job->work(); });
    job->work();
    std::unique_lock lock(job->mutex);
    job->allDone.wait(lock, [&] { return job->doneRanges == job->rangeCount; });
}

} // namespace detail
} // namespace platform::filters
