#pragma once

#include "platform/capture/ScreenClearance.h"

namespace platform {

class Clock;

// A session that tells no client when other windows left the screen: every
// wait for windows lasts its whole limit and ends uncleared, as a fixed delay
// would; a wait for none ends at once.
class NullScreenClearance : public ScreenClearance
{
public:
    explicit NullScreenClearance(QString reason);
    NullScreenClearance(QString reason, Clock &clock);

    QString name() const override;
    std::unique_ptr<Watch> watch(const QList<quint32> &windows) override;

private:
    QString mReason;
    Clock &mClock;
};

} // namespace platform
