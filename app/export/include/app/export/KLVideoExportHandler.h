#pragma once

#include "platform/av/MediaTimeRange.h"
#include "platform/foundation/Error.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <limits>
#include <memory>

class KLMovieTimeManager;
class KLProgressUIController;
class QFileDialog;
class QWidget;

namespace platform {
class RenderSession;
}

// The way one movie project leaves the program as a video file: a save
// dialog with the movie's name, then the project rendered at its size (the
// canvas after the crop) as H.264 and AAC in MP4, the whole project or a time
// range of it, under the progress sheet with its Cancel button; a failure is
// told in an alert naming the file and the reason. The completion hears
// kExported once the export is over (also when it failed or was cancelled
// on the sheet: the user has been told), kCancelled when the user
// cancelled the dialog. Main thread.
class KLVideoExportHandler : public std::enable_shared_from_this<KLVideoExportHandler>
{
public:
    static constexpr qint64 kExported = 1;
    static constexpr qint64 kCancelled = std::numeric_limits<qint64>::max();
    using CompletionHandler = std::function<void(qint64 result)>;

    KLVideoExportHandler();
    ~KLVideoExportHandler();
    KLVideoExportHandler(const KLVideoExportHandler &) = delete;
    KLVideoExportHandler &operator=(const KLVideoExportHandler &) = delete;

    QWidget *baseWindow() const { return mBaseWindow; }
    void setBaseWindow(QWidget *window) { mBaseWindow = window; }
    const QString &movieName() const { return mMovieName; }
    void setMovieName(const QString &name) { mMovieName = name; }
    const std::shared_ptr<KLMovieTimeManager> &timeManager() const { return mTimeManager; }
    void setTimeManager(const std::shared_ptr<KLMovieTimeManager> &manager) { mTimeManager = manager; }

    // The whole project.
    void exportVideoWithCompletionHandler(CompletionHandler completion);
    // With `trim`, only the range (composition time) is exported.
    void exportVideoWithTrim(bool trim, const platform::MediaTimeRange &range, CompletionHandler completion);
    // Straight to the file, without the dialog.
    void exportVideoToPath(const QString &path, bool trim, const platform::MediaTimeRange &range, CompletionHandler completion);

    // While they are shown.
    QFileDialog *savePanel() const { return mSavePanel; }
    KLProgressUIController *progressSheet() const { return mProgress.get(); }

private:
    void startRender(const QString &path, std::optional<platform::MediaTimeRange> range);
    void renderFinished(const platform::Error &error);
    void finish(qint64 result);

    QPointer<QWidget> mBaseWindow;
    QString mMovieName;
    std::shared_ptr<KLMovieTimeManager> mTimeManager;
    CompletionHandler mCompletion;
    QPointer<QFileDialog> mSavePanel;
    std::unique_ptr<KLProgressUIController> mProgress;
    std::shared_ptr<platform::RenderSession> mSession;
};
