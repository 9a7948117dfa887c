#include "platform/av/PlayerVideoOutput.h"

#include "platform/av/Player.h"

namespace platform {

void PlayerVideoOutput::setSize(QSize size)
{
    if (size == mSize)
        return;
    mSize = size;
    if (mPlayer)
        mPlayer->outputResized();
}

void PlayerVideoOutput::show(const QImage &image, const MediaTime &time, std::optional<qint64> streamFrame)
{
    mImage = image;
    mTime = time;
    mShownAtStreamFrame = streamFrame;
    if (mHandler)
        mHandler();
}

} // namespace platform
