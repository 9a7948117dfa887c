#pragma once

#include <optional>

class KLTimeline;

// One step of the needle dragged by its head: the pointer's place is held
// within the timeline and rounded to a whole point (halves away from zero),
// as is the needle's line; when both round to the same point nothing moves.
// Otherwise the line goes to the pointer's point and the player to its time,
// never past the movie's end.
namespace KLNeedleDrag {

struct Step
{
    double lineX = 0;
    double time = 0;
};

std::optional<Step> step(const KLTimeline &timeline, double lineX, double pointerX, double movieDuration);

} // namespace KLNeedleDrag
