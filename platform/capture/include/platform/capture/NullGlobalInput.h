#pragma once

#include "platform/capture/GlobalInput.h"

namespace platform {

// Global input of a session that gives none: every call answers
// kCaptureUnavailable with the reason it was given.
class NullGlobalInput : public GlobalInput
{
public:
    explicit NullGlobalInput(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    Result<QPointF> pointerLocation() override;
    Error warpPointer(const QPointF &point) override;
    Error watchEscape(std::function<void()> handler) override;
    void stopWatchingEscape() override {}

private:
    Error unavailable() const;

    QString mReason;
};

} // namespace platform
