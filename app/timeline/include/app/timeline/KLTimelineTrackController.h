#pragma once

#include <QRectF>

#include <memory>
#include <vector>

class KLMovieTimeManager;
class KLMovieTimelineCell;
class KLTimeline;

// The cells that hang on the clips and timed annotations: a marker for each
// cut that takes time out of what plays (a cut within an earlier one has
// none, and a trim's hidden cuts none, so every cut has at most one marker
// however cuts and trims come and go), the transitions between clips, the
// zoom animations and the audio clips' volume levels. They are placed from their parents' cells, which are laid
// out first. Main thread.
class KLTimelineTrackController
{
public:
    // The marker of a cut at x on a parent cell (y down) whose clip has
    // that many audio clips: over the cell and the rows of its sound, and
    // rising above the cell where its knob sits.
    static QRectF cutMarkerFrame(double x, const QRectF &parentCell, int audioClips);

    // The addon cells of the manager's objects, for the primary cells given.
    static std::vector<std::unique_ptr<KLMovieTimelineCell>> loadCells(const KLMovieTimeManager &manager,
                                                                       const std::vector<std::unique_ptr<KLMovieTimelineCell>> &primaries);
    // Places the addon cells among `cells` from the primary ones.
    static void layout(const KLTimeline &timeline, const KLMovieTimeManager &manager,
                       const std::vector<std::unique_ptr<KLMovieTimelineCell>> &cells);
};
