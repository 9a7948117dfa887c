/*
 * Sets up movie projects and joins their clips, leaving playback out.
 */
#include "BenchMovieProject.h"

#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"

namespace bench {

std::shared_ptr<BenchMovieProject> BenchMovieProject::make(const QSizeF &size)
{
    auto movie = std::make_shared<BenchMovieProject>();
    // The manager is given a shared pointer to the movie, which does not exist yet inside a
    // constructor, so this factory does the wiring. Objects made directly have a null
    // timeManager().
    movie->mManager = KLMovieTimeManager::create(movie);
    movie->mManager->loadProjectOfSize(size);
    movie->mManager->refresh().finishLoading();
    return movie;
}

void addDissolve(KLMovieTimeManager &manager, const KLMovieClip &first, const KLMovieClip &second, const QString &id)
{
    auto instruction = std::make_shared<KLMovieTransitionInstruction>();
    instruction->setInstructionID(id);
    instruction->setDuration(1);
    // Builds one half of the dissolve. Both halves share the instruction's identifier and its
    // duration of 1, and each names its own clip as parent, which ties the two clips together.
    const auto side = [&](const KLMovieClip &clip, quint64 alignment) {
        auto end = std::make_shared<KLMovieTransitionObject>();
        end->setAlignmentType(alignment);
        end->setDuration(1);
        end->setTransitionType(0);
        end->setInstructionID(id);
        end->setParentTimelineObjectId(clip.timelineObjectId());
        return end;
    };
    instruction->setEndTransition(side(first, KLMovieTransitionObject::kEndAlignment));
    instruction->setBeginTransition(side(second, KLMovieTransitionObject::kBeginAlignment));
    manager.addTimelineObject(instruction);
}

} // namespace bench
