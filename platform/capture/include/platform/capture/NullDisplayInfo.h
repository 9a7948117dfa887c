#pragma once

#include "platform/capture/DisplayInfo.h"

namespace platform {

// Display information of a session that has none: every call answers
// kCaptureUnavailable with the reason it was given.
class NullDisplayInfo : public DisplayInfo
{
public:
    explicit NullDisplayInfo(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    Result<QList<Display>> displays() override;

private:
    QString mReason;
};

} // namespace platform
