/*
 * Answers questions about a movie, and takes still pictures from it, through one MovieReader that
 * the shared media engine opens. open() hands back either the engine's error or a probe that owns
 * the reader. The getters pass on parts of the reader's info(), while frameAt() asks the reader
 * for a picture.
 */
#include "platform/av/MovieProbe.h"

#include "platform/av/MediaEngine.h"

#include "MovieErrors.h"

namespace platform {

class MovieProbe::Private
{
public:
    explicit Private(std::unique_ptr<MovieReader> movie) : reader(std::move(movie)) {}

    std::unique_ptr<MovieReader> reader;
};

MovieProbe::MovieProbe(std::unique_ptr<Private> data) : d(std::move(data)) {}
// Moving takes the private data along, so a probe that was moved from may only be assigned to or
// destroyed: the getters would go through a null pointer.
MovieProbe::MovieProbe(MovieProbe &&) noexcept = default;
MovieProbe &MovieProbe::operator=(MovieProbe &&) noexcept = default;
MovieProbe::~MovieProbe() = default;

Result<MovieProbe> MovieProbe::open(const QString &path, std::chrono::milliseconds timeBudget)
{
    auto reader = MediaEngine::shared().openMovie(path, timeBudget);
    if (!reader)
        return reader.error();
    return MovieProbe(std::make_unique<Private>(std::move(reader).value()));
}

const QString &MovieProbe::path() const
{
    return d->reader->path();
}

MediaTime MovieProbe::duration() const
{
    return d->reader->info().duration;
}

QSize MovieProbe::pixelSize() const
{
    return d->reader->info().pixelSize;
}

double MovieProbe::frameRate() const
{
    return d->reader->info().frameRate;
}

QStringList MovieProbe::videoCodecs() const
{
    return d->reader->info().videoCodecs;
}

QStringList MovieProbe::audioCodecs() const
{
    return d->reader->info().audioCodecs;
}

bool MovieProbe::hasVideo() const
{
    return d->reader->info().hasVideo();
}

bool MovieProbe::hasAudio() const
{
    return d->reader->info().hasAudio();
}

int MovieProbe::trackCount() const
{
    return d->reader->info().trackCount;
}

Result<QImage> MovieProbe::frameAt(const MediaTime &time, const QSize &size)
{
    // Checked before the size, so a movie without pictures gives kMovieNoVideo even when the size
    // asked for is empty too.
    if (!hasVideo())
        return av::movieError(kMovieNoVideo, path());
    if (size.isEmpty())
        return av::movieError(kMovieNoSize, path());
    auto frame = d->reader->frameAt(time, size);
    if (!frame)
        return frame.error();
    return frame->image();
}

} // namespace platform
