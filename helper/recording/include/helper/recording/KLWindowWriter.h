#pragma once

#include "helper/recording/KLVideoCreator.h"

#include "platform/av/MovieWriter.h"

#include <memory>

// Writes the frames of an image reader into a movie: H.264 of the size given
// (made even), no B-frames, on the graphics hardware where there is one, the
// frames scaled to it. stop() finishes the movie.
class KLWindowWriter : public KLVideoCreator
{
public:
    // A writer of the movie at `path`; the failure "Failed to add video input".
    static platform::Result<std::unique_ptr<KLWindowWriter>> create(const QString &path, const QSizeF &videoSize, int framesPerSecond);

    void start() {}
    void stop();
    // Appends the frame at its time; a frame the writer refuses is logged ("FAIL") and passed over.
    void didCaptureVideoPixelBuffer(const platform::VideoFrame &frame, const platform::MediaTime &time) override;

private:
    explicit KLWindowWriter(std::unique_ptr<platform::MovieWriter> writer, int framesPerSecond);

    std::unique_ptr<platform::MovieWriter> mWriter;
    int mFramesPerSecond;
};
