/*
 * Reads a recorded movie back into a list of frame numbers and its sound, then judges the numbers.
 * read() opens the file and fills both; missingFrames() counts the gaps, and playsInOrder()
 * compares that count with the losses allowed, which droppedPictures() can take from a log.
 */
#include "testsupport/PatternMovie.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieReader.h"
#include "platform/av/VideoFrameSequence.h"
#include "platform/camera/TestPattern.h"

#include <algorithm>

namespace testsupport {

PatternMovie PatternMovie::read(const QString &path)
{
    auto reader = platform::MediaEngine::shared().openMovie(path);
    if (!reader)
        return {};
    PatternMovie movie;
    auto frames = reader.value()->framesFrom(platform::MediaTime());
    // A frame that fails to read ends the loop as the movie's end does; the numbers read so far
    // stay.
    if (frames)
        for (auto frame = frames.value()->next(); frame && !frame->isNull(); frame = frames.value()->next())
            movie.numbers << platform::TestPattern::readNumber(frame->image()).value_or(0);
    const platform::MovieInfo &info = reader.value()->info();
    if (info.hasAudio())
        movie.sound = reader.value()->audioSamples(0, platform::MediaTime(), info.duration).valueOr({});
    return movie;
}

std::optional<quint64> PatternMovie::missingFrames() const
{
    // Numbers 5, 6, 9 give 0 + 2 = 2 missing; 5, 5 or 5, 0 give nullopt. Fewer than two numbers
    // give 0.
    quint64 missing = 0;
    for (qsizetype i = 1; i < numbers.size(); ++i) {
        if (numbers.at(i - 1) == 0 || numbers.at(i) <= numbers.at(i - 1))
            return std::nullopt;
        missing += numbers.at(i) - numbers.at(i - 1) - 1;
    }
    return missing;
}

bool PatternMovie::playsInOrder(qsizetype dropped) const
{
    const std::optional<quint64> missing = missingFrames();
    return missing && *missing <= quint64(dropped);
}

qsizetype droppedPictures(const QStringList &log)
{
    return std::count_if(log.cbegin(), log.cend(), [](const QString &line) {
        return line.contains(QStringLiteral("Video"))
            && (line.contains(QStringLiteral("not ready for media data")) || line.contains(QStringLiteral("picture dropped")));
    });
}

} // namespace testsupport
