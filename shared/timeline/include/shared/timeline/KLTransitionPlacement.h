#pragma once

#include <QtGlobal>

class KLMovieClip;
class KLMovieTimeManager;
class KLTimelineObjectContainer;

// Puts a transition of a kind and a length at one edge of a clip (0 its
// start, 1 its end): the transition at that edge goes, and a new
// instruction with its side on the clip comes in its place, one step of
// undo through the container. The timeline's drop and the palette's
// transitions browser place them so.
namespace KLTransitionPlacement {
void place(KLTimelineObjectContainer &container, KLMovieTimeManager &manager, const KLMovieClip &clip, quint64 alignment,
           quint64 kind, double duration);
} // namespace KLTransitionPlacement
