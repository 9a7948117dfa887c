#pragma once

#include "platform/capture/DisplayInfo.h"

#include <QByteArray>

namespace platform {

class XcbConnection;

// The X server's monitors (RandR 1.5), one display for each of their outputs,
// so that outputs cloning one picture are a mirror set; scale factors are
// those of Qt's screens of the same names (1 where Qt has none). Without
// RandR the root window is the one display. A display's modes are its
// output's.
class DisplayInfoRandr : public DisplayInfo
{
public:
    explicit DisplayInfoRandr(const QByteArray &displayName = {});
    ~DisplayInfoRandr() override;

    QString name() const override;
    Result<QList<Display>> displays() override;
    Result<QList<QSize>> displayModes(quint32 displayId) override;

    static QString unavailableReason();

private:
    std::unique_ptr<XcbConnection> mConnection;
};

} // namespace platform
