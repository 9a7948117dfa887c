#pragma once

#include "shared/movie/KLMovieTransition.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include <memory>

// One transition between two clips (type 12): its two ends, one on each
// clip, carry the instruction's identifier. The instruction holds its ends;
// an end holds its instruction weakly.
class KLMovieTransitionInstruction : public KLMovieTransition
{
public:
    KLMovieTransitionInstruction() { setType(kKLTransitionObjectType); }

    std::shared_ptr<KLMovieTransitionObject> beginTransition() const { return mBeginTransition; }
    void setBeginTransition(const std::shared_ptr<KLMovieTransitionObject> &end) { mBeginTransition = end; }
    std::shared_ptr<KLMovieTransitionObject> endTransition() const { return mEndTransition; }
    void setEndTransition(const std::shared_ptr<KLMovieTransitionObject> &end) { mEndTransition = end; }
    QString instructionID() const { return mInstructionID; }
    void setInstructionID(const QString &identifier) { mInstructionID = identifier; }

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override { return std::make_shared<KLMovieTransitionInstruction>(); }

private:
    std::shared_ptr<KLMovieTransitionObject> mBeginTransition;
    std::shared_ptr<KLMovieTransitionObject> mEndTransition;
    QString mInstructionID;
};
