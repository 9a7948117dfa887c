#pragma once

#include "shared/movie/KLAddonTimelineObject.h"

#include <memory>

class KLMovieTransitionInstruction;

// One end of a transition, attached to the clip at whose edge it lies. Its
// type code stays 0. A copy keeps only what every attached object keeps.
class KLMovieTransitionObject : public KLAddonTimelineObject
{
public:
    enum Alignment : quint64 {
        kBeginAlignment = 0, // the instruction's begin transition: the clip coming in
        kEndAlignment = 1,   // its end transition: the clip going out
    };

    // The clip at the other end; empty text when there is none.
    QString secondaryClipId() const { return mSecondaryClipId; }
    void setSecondaryClipId(const QString &identifier) { mSecondaryClipId = identifier; }
    QString instructionID() const { return mInstructionID; }
    void setInstructionID(const QString &identifier) { mInstructionID = identifier; }
    std::shared_ptr<KLMovieTransitionInstruction> instruction() const { return mInstruction.lock(); }
    void setInstruction(const std::weak_ptr<KLMovieTransitionInstruction> &instruction) { mInstruction = instruction; }
    quint64 alignmentType() const { return mAlignmentType; }
    void setAlignmentType(quint64 alignment) { mAlignmentType = alignment; }
    quint64 transitionType() const { return mTransitionType; }
    void setTransitionType(quint64 type) { mTransitionType = type; }

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override { return std::make_shared<KLMovieTransitionObject>(); }

private:
    QString mSecondaryClipId;
    QString mInstructionID;
    std::weak_ptr<KLMovieTransitionInstruction> mInstruction;
    quint64 mAlignmentType = kBeginAlignment;
    quint64 mTransitionType = 0;
};
