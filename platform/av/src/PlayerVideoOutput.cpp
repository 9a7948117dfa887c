/*
 * Keeps the picture shown last with its time and changed area, tells the handler of each new one
 * and hands back the one it replaces.
 */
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

QImage PlayerVideoOutput::show(QImage image, const QRect &changed, const MediaTime &time, std::optional<qint64> streamFrame)
{
    // A picture of another size counts as changed all over.
    mChanged = mImage.size() == image.size() ? changed : image.rect();
    QImage before = std::exchange(mImage, std::move(image));
    mTime = time;
    mShownAtStreamFrame = streamFrame;
    if (mHandler)
        mHandler();
    return before;
}

} // namespace platform
