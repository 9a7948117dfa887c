/*
 * Holds what writers share: the colours a track is written with, answers for sound calls that a
 * plain writer does not support, and the way to the output file's write quota.
 */
#include "platform/av/MovieWriter.h"

#include "MovieErrors.h"
#include "MovieOutputFile.h"

namespace platform {

TrackColours trackColoursOf(const VideoTrackSettings &settings)
{
    // The matrix stays at its default unless one of two things asks for Bt709: a 1280x720 track
    // gets it whatever its settings name, a 640x480 one only if they name it.
    TrackColours colours;
    // As players read video that does not say.
    if (settings.colourMatrix == ColourMatrix::Bt709 || settings.size.height() >= 720)
        colours.matrix = Rgb32ToYuv420::Matrix::Bt709;
    colours.fullRange = settings.codec == VideoCodec::Jpeg;
    return colours;
}

Error MovieWriter::addAudioSamples(int track, std::span<const float> interleaved)
{
    if (track == 0)
        return addAudioSamples(interleaved);
    return av::movieError(kMovieBadInput, path(), QStringLiteral("this movie has one audio track at most"));
}

Error MovieWriter::addAudioSamplesAt(int, std::span<const float>, const MediaTime &)
{
    return av::movieError(kMovieBadInput, path(), QStringLiteral("this writer places no sound at a time"));
}

void MovieWriter::setWriteQuotaForTesting(qint64 bytes)
{
    // The quota is set through a static method, so it belongs to no single writer.
    av::MovieOutputFile::setWriteQuota(bytes);
}

qint64 MovieWriter::writeQuotaForTesting()
{
    return av::MovieOutputFile::writeQuota();
}

} // namespace platform
