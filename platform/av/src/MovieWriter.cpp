#include "platform/av/MovieWriter.h"

#include "MovieErrors.h"
#include "MovieOutputFile.h"

namespace platform {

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
    av::MovieOutputFile::setWriteQuota(bytes);
}

qint64 MovieWriter::writeQuotaForTesting()
{
    return av::MovieOutputFile::writeQuota();
}

} // namespace platform
