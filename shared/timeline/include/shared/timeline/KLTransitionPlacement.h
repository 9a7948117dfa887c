#pragma once

#include <QtGlobal>

#include <memory>

class KLMovieClip;
class KLMovieTimeManager;
class KLMovieTransitionInstruction;
class KLTimelineObjectContainer;

// Puts a transition of a kind and a length at one edge of a clip (0 its
// start, 1 its end): the transition at that edge goes, and a new
// instruction with its side on the clip comes in its place, one step of
// undo through the container. When another clip on the track meets that
// edge, the instruction joins the two: it has a side on each, and the
// neighbour's transition at its facing edge goes too. The timeline's drop
// and the palette's transitions browser place them so; the timeline's
// resize changes their length.
namespace KLTransitionPlacement {
void place(KLTimelineObjectContainer &container, KLMovieTimeManager &manager, const KLMovieClip &clip, quint64 alignment,
           quint64 kind, double duration);

// The shortest a transition lasts, and the longest: less than the free
// length of each of its clips (the clip's length less its other transitions).
inline constexpr double kMinimumDuration = 0.5;
double maximumDuration(const KLMovieTimeManager &manager, const KLMovieTransitionInstruction &instruction);
// The transition and each of its sides last that long, one step of undo;
// the timeline is reloaded to show it.
void setDuration(KLMovieTimeManager &manager, const std::shared_ptr<KLMovieTransitionInstruction> &instruction, double duration);
} // namespace KLTransitionPlacement
