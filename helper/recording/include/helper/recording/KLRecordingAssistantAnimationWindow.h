#pragma once

#include "helper/capture/KLCountDownWindow.h"

// The recording's count-down: the count-down panel of timed captures,
// centred where the assistant was, which shrinks into the status item once
// the count has ended.
class KLRecordingAssistantAnimationWindow : public KLCountDownWindow
{
public:
    static constexpr int kShrinkMs = 500;

    explicit KLRecordingAssistantAnimationWindow(std::function<void()> cancelHandler);

    void centreOn(const QPointF &centre);
    // Shrinks towards the centre of `target` (global coordinates) in half a second.
    void shrinkInto(const QRect &target);
};
