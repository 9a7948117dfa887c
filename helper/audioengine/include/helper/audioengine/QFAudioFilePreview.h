#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QFAudioEngine;
class SonvexEffect;

// Plays a file once through a chain of units on an engine of its own: the
// chain's first unit is an audio file player ('augn' 'afpl'), its last an
// output. The end of the preview (its last frame played, or stopPreview)
// is told once, on the main thread, with the state. Driven on the main thread.
class QFAudioFilePreview
{
public:
    enum State : qint32 {
        kLoaded = 0,
        kPlaying = 1,
        kStopped = 2,
    };
    // A file that cannot be read, or a chain without a file player first.
    static constexpr qint32 kFileNotReadable = -43;
    using Completion = std::function<void(qint32 status)>;
    using StateCompletion = std::function<void(qint32 state)>;

    // Opens the file; the engine is made only when it opened.
    explicit QFAudioFilePreview(const QString &fileURL);
    ~QFAudioFilePreview();
    QFAudioFilePreview(const QFAudioFilePreview &) = delete;
    QFAudioFilePreview &operator=(const QFAudioFilePreview &) = delete;

    // Loads the units, joins them in order, prepares the engine and schedules
    // the whole file on the first unit; the completion hears the status.
    void loadEngineWithEffects(const QList<std::shared_ptr<SonvexEffect>> &units, const Completion &completion);
    // The status the loading left (a failed open or schedule).
    qint32 startPreviewWithCompletion(StateCompletion completion);
    void stopPreview();
    qint32 getPreviewError() const { return mError; }
    qint32 getPreviewState() const { return mState; }
    bool hasEngine() const { return mEngine != nullptr; }

private:
    void previewDidEnded();
    qint32 loadFirstAudioUnitForFilePreview(SonvexEffect &unit);

    QString mFileURL;
    qint32 mError = 0;
    qint32 mState = kLoaded;
    double mSampleRate = 0;
    qint64 mLength = 0;
    StateCompletion mCompletion;
    QList<std::shared_ptr<SonvexEffect>> mUnits;
    std::unique_ptr<QFAudioEngine> mEngine;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
