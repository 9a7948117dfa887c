#pragma once

// Clips of a test movie joined by a transition, and their live preview shown
// in a widget of the test's.
#include "app/videoeditor/KLCustomTrackView.h"
#include "app/videoeditor/KLVideoPlayerComposer.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"

#include <QWidget>

namespace previewtest {

inline std::shared_ptr<KLMovieClip> addClip(KLMovieTimeManager &manager, double start, const QString &path)
{
    const auto clip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
    clip->setStart(start);
    manager.addTimelineObject(clip);
    return clip;
}

// A transition across the join of the two clips, each of its sides as long as `side`.
inline std::shared_ptr<KLMovieTransitionInstruction> addTransition(KLMovieTimeManager &manager, const KLMovieClip &outgoing,
                                                                   const KLMovieClip &incoming, double side)
{
    auto instruction = std::make_shared<KLMovieTransitionInstruction>();
    instruction->setInstructionID(QStringLiteral("between"));
    const auto sideOf = [&](const KLMovieClip &clip, quint64 alignment) {
        auto object = std::make_shared<KLMovieTransitionObject>();
        object->setAlignmentType(alignment);
        object->setDuration(side);
        object->setInstructionID(instruction->instructionID());
        object->setParentTimelineObjectId(clip.timelineObjectId());
        return object;
    };
    instruction->setEndTransition(sideOf(outgoing, KLMovieTransitionObject::kEndAlignment));
    instruction->setBeginTransition(sideOf(incoming, KLMovieTransitionObject::kBeginAlignment));
    manager.addTimelineObject(instruction);
    return instruction;
}

// The composer's track views fill the container, shown at `size`.
inline void showPreview(KLVideoPlayerComposer &composer, platform::Player &main, const std::shared_ptr<KLMovieTimeManager> &manager,
                        QWidget &container, QSize size)
{
    composer.setTimeManager(manager);
    composer.initializePlayerLayer(&main, QRectF(QPointF(0, 0), QSizeF(size)));
    container.resize(size);
    for (KLCustomTrackView *track : composer.playerViews()) {
        track->setParent(&container);
        track->setGeometry(container.rect());
    }
    container.show();
}

} // namespace previewtest
