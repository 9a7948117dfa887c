#pragma once

#include "shared/export/KLVideoExportFormats.h"

#include "platform/av/MediaTimeRange.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

class KLMovieDocument;
class KLMovieTimeManager;
class KLProgressUIController;
class KLVideoExportAction;
class KLVideoExportOptions;
class QFileDialog;
class QWidget;

// The way one movie leaves the program as a video file: a save dialog with
// the movie's name and, with showFormats(), the format and file-type
// pop-ups (KLVideoExportFormats: the movie in the highest quality, the
// resolutions not larger than the movie, the device formats, "Mac & PC",
// "Web"); then one export request of the movie document (KLExportRequest:
// the chosen preset and file type, the whole movie or a time range of the
// movie's time), run by a KLVideoExportAction under its progress sheet with
// Cancel and its alerts. An unedited recording exported whole as "Movie" in
// the first file type is copied; any other choice, and any range, renders it.
//
// The completion hears kExported once the export is over (also when it
// failed or was cancelled on the sheet: the user has been told), kCancelled
// when the user cancelled the dialog. The caller keeps the handler (a
// std::shared_ptr) until then. The chosen format and file type stay for the
// handler's next dialog. Main thread.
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
    // The movie exported.
    const std::shared_ptr<KLMovieDocument> &sourceDocument() const { return mSourceDocument; }
    void setSourceDocument(const std::shared_ptr<KLMovieDocument> &document);
    // The name the dialog proposes (the document's name unless set).
    const QString &movieName() const { return mMovieName; }
    void setMovieName(const QString &name) { mMovieName = name; }
    // The project's time manager, kept for the caller; the export reads the
    // document's own project.
    const std::shared_ptr<KLMovieTimeManager> &timeManager() const { return mTimeManager; }
    void setTimeManager(const std::shared_ptr<KLMovieTimeManager> &manager) { mTimeManager = manager; }
    // Whether the dialog shows the format and file-type choice (otherwise
    // "Movie" in the first file type).
    bool showFormats() const { return mShowFormats; }
    void setShowFormats(bool show) { mShowFormats = show; }

    // The whole movie.
    void exportVideoWithCompletionHandler(CompletionHandler completion);
    // With `trim`, only the range (the movie's time) is exported.
    void exportVideoWithTrim(bool trim, const platform::MediaTimeRange &range, CompletionHandler completion);
    // Straight to the file, without the dialog.
    void exportVideoToPath(const QString &path, bool trim, const platform::MediaTimeRange &range, CompletionHandler completion);

    // The formats of the movie; empty before the first dialog or export.
    const std::optional<KLVideoExportFormats> &formats() const { return mFormats; }
    const QString &selectedFormat() const { return mSelectedFormat; }
    const QString &selectedPreset() const { return mSelectedPreset; }
    const QString &selectedFileType() const { return mSelectedFileType; }
    const QStringList &supportedFileTypes() const { return mSupportedFileTypes; }
    // While they are shown.
    QFileDialog *savePanel() const { return mSavePanel; }
    KLVideoExportOptions *exportOptions() const;
    KLProgressUIController *progressSheet() const;

private:
    void loadAvailableFormats();
    void fillFormatsPopUp();
    void changeExportFormat();
    void loadAvailableFileTypes();
    void setSelectedFileType(const QString &type);
    void changeExportFileType(int index);
    void applyFormat(const QString &format, bool wifi);
    QString formatDescription(const QString &format) const;
    void connectOptions();
    QSize movieDimension() const;
    void finish(qint64 result);

    QPointer<QWidget> mBaseWindow;
    std::shared_ptr<KLMovieDocument> mSourceDocument;
    QString mMovieName;
    std::shared_ptr<KLMovieTimeManager> mTimeManager;
    bool mShowFormats = false;
    CompletionHandler mCompletion;
    std::optional<KLVideoExportFormats> mFormats;
    QString mSelectedFormat;
    bool mWifi = false;
    QString mSelectedPreset;
    QString mSelectedFileType;
    QStringList mSupportedFileTypes;
    QPointer<QFileDialog> mSavePanel;
    QPointer<KLVideoExportOptions> mOptions;
    std::shared_ptr<KLVideoExportAction> mVideoExportAction;
};
