#pragma once

#include "platform/capture/DisplayInfo.h"

#include <QByteArray>

namespace platform {

class XcbConnection;

// The X server's monitors (RandR 1.5), one display for each of their outputs,
// so that outputs cloning one picture are a mirror set; scale factors are
// those of Qt's screens of the same names (1 where Qt has none). Without
// RandR the root window is the one display.
class DisplayInfoRandr : public DisplayInfo
{
public:
    explicit DisplayInfoRandr(const QByteArray &displayName = {});
    ~DisplayInfoRandr() override;

    QString name() const override;
    Result<QList<Display>> displays() override;

    static QString unavailableReason();

private:
    std::unique_ptr<XcbConnection> mConnection;
};

} // namespace platform
