/*
 * Gives the information panel its movie rows: duration, frame rate and codecs. The duration comes
 * straight from the document, whereas the other two need the movie file, which a pool thread reads
 * before passing the results back to the main thread. Such a result is used only if the panel
 * still exists and still describes the same document. The remaining methods keep duration and size
 * current, and write changed tags into the movie file.
 */
#include "app/mainwindow/KLVideoInfoController.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovieDocument.h"

#include "platform/av/MovieProbe.h"
#include "platform/foundation/Dispatch.h"

#include <QFormLayout>
#include <QLabel>
#include <QThreadPool>

#include <cmath>

namespace {

// The codec names as a player lists them: the video tracks', then the audio tracks'.
QString codecList(const platform::MovieProbe &probe)
{
    return (probe.videoCodecs() + probe.audioCodecs()).join(QStringLiteral(", "));
}

} // namespace

KLVideoInfoController::KLVideoInfoController(platform::Clock &clock) : KLBaseInfoController(clock)
{
    // Called from this constructor because virtual calls reach this class's overrides only once
    // the base class has been constructed.
    buildView();
}

void KLVideoInfoController::addOwnRows(QFormLayout *form)
{
    mVideoDocDuration = addValueRow(form, QStringLiteral("Duration"));
    mVideoFPS = addValueRow(form, QStringLiteral("FrameRate"));
    mVideoCodecField = addValueRow(form, QStringLiteral("Codecs"));
}

void KLVideoInfoController::clearOwnRows()
{
    mVideoDocDuration->setText(QStringLiteral("--"));
    mVideoFPS->clear();
    mVideoCodecField->clear();
}

void KLVideoInfoController::fillOwnRows(const Document &document)
{
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(document);
    if (!movie || document->documentMediaType() != kMovieMediaType)
        return;
    const QString duration = movie->durationString();
    // A movie without a known duration shows zeros; the dashes of clearOwnRows() stand for no
    // movie at all.
    mVideoDocDuration->setText(duration.isEmpty() ? QStringLiteral("00:00:00") : duration);
    // With several documents the file is not read, and frame rate and codecs are left untouched.
    if (mDocList.size() != 1)
        return;
    // The movie file is read away from the main thread; the rows fill in when it has been.
    const QString path = movie->videoPath();
    // The task holds the document itself but only a weak reference to mAlive, so a running probe
    // does not keep the panel alive. The pool thread must not use this; it only passes it on.
    QThreadPool::globalInstance()->start([this, path, document, alive = std::weak_ptr<int>(mAlive)] {
        platform::Result<platform::MovieProbe> probe = platform::MovieProbe::open(path);
        const QString codecs = probe.ok() ? codecList(probe.value()) : QString();
        // Rounded to whole frames, so 29.97 shows as 30. A file that cannot be opened gives 0 and
        // no codecs.
        const long frameRate = probe.ok() ? std::lround(probe.value().frameRate()) : 0;
        platform::dispatchMain([this, alive, document, codecs, frameRate] {
            // The order matters: members may be read only after the check that the panel still
            // exists.
            if (alive.expired() || mPreviousActivedocument != document)
                return;
            mVideoCodecField->setText(codecs);
            mVideoFPS->setText(QString::number(frameRate));
        });
    });
}

QString KLVideoInfoController::draggedOutText() const
{
    return localized(QStringLiteral("Dragged out"));
}

void KLVideoInfoController::docContentUpdated()
{
    updateSize();
    updateDuration();
}

void KLVideoInfoController::updateDuration()
{
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(KLEngine::sharedEngine().activeDocument());
    if (!movie || movie->documentMediaType() != kMovieMediaType || mPreviousActivedocument != movie)
        return;
    // An empty duration leaves the text already shown in place.
    if (const QString duration = movie->durationString(); !duration.isEmpty())
        mVideoDocDuration->setText(duration);
}

void KLVideoInfoController::didWriteTags(const Document &document)
{
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(document);
    if (movie && movie->documentMediaType() == kMovieMediaType)
        static_cast<void>(movie->appendTagsToURL(movie->videoPath()));
}

void KLVideoInfoController::documentDidLoad(const Document &document)
{
    if (document->documentMediaType() != kMovieMediaType)
        return;
    KLDocumentInfo &info = document->documentInfo();
    // Goes on only when the stored information lacks a size and the loaded document can supply
    // one.
    if (!info.documentSize().isEmpty() || document->documentSize().isEmpty())
        return;
    static_cast<void>(info.updateDocumentSize(document->documentSize(), document->documentKey()));
    // If the update did not take, the document's own size is shown instead.
    showSize(document, info.documentSize().isEmpty() ? document->documentSize() : info.documentSize());
}
