// An export the tests kill in the middle:
//
//   platform_av_render_child <movie> <destination>
//       renders the movie's picture into <destination>; prints "rendering"
//       when its first frame is asked for, and holds the render there until
//       killed.

#include "platform/av/MediaAsset.h"
#include "platform/av/RenderSession.h"
#include "platform/av/VideoCompositor.h"

#include <QCoreApplication>

#include <iostream>
#include <thread>

namespace {

// Stands in for the compositor so that the render stops at a known point, with its first frame
// still owed.
class StoppingCompositor : public platform::VideoCompositor
{
public:
    platform::Result<QImage> renderFrame(const platform::CompositionFrameRequest &) override
    {
        // std::endl flushes as well. Output to a pipe is buffered, and without the flush the line
        // would stay in this process while it sleeps.
        std::cout << "rendering" << std::endl;
        // Never leaves the loop, so no result has to be returned.
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Each exit has its own code: 2 for wrong arguments, 3 for a movie without a video track, 4
    // for a render that came back.
    if (argc != 3)
        return 2;
    const auto movie = std::make_shared<platform::MediaAsset>(QString::fromLocal8Bit(argv[1]));
    const QList<platform::MediaTrack> tracks = movie->tracksWithKind(platform::MediaKind::Video);
    if (tracks.isEmpty())
        return 3;
    auto contents = std::make_shared<platform::PlayerItem::Contents>();
    contents->composition.setNaturalSize(QSizeF(64, 48));
    const int track = contents->composition.addTrack(platform::MediaKind::Video);
    contents->composition.track(track)->insertTimeRange({ platform::MediaTime(0), tracks.first().duration }, movie, tracks.first(),
                                                        platform::MediaTime(0));
    // Derived from the composition, so the track and its time range go in first.
    platform::VideoComposition video = platform::VideoComposition::fromProperties(contents->composition);
    video.customCompositor = std::make_shared<StoppingCompositor>();
    contents->videoComposition = video;
    platform::RenderSession session(contents, QString::fromLocal8Bit(argv[2]), {});
    session.run().ignore("the render is held until the process is killed");
    // Reached only if run() returns, which means the render was not held.
    return 4;
}
