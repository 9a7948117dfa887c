#pragma once

#include "platform/foundation/ClockTicker.h"
#include "platform/ui/ImageView.h"

#include <QStringList>

// A picture view that plays a sequence of pictures by name at 30 frames a
// second, round and round, while it animates.
class QFAnimationImageView : public platform::ImageView
{
    Q_OBJECT
public:
    explicit QFAnimationImageView(platform::Clock &clock = platform::Clock::steady(), QWidget *parent = nullptr);

    QStringList imageNames() const { return mImageNames; }
    void setImageNames(const QStringList &names) { mImageNames = names; }
    qint64 imageIndex() const { return mImageIndex; }
    bool isAnimating() const { return mTimer.isRunning(); }

    void startAnimating();
    void stopAnimating();
    void changeImage();
    void setImageAtIndex(qint64 index);

private:
    QStringList mImageNames;
    qint64 mImageIndex = 0;
    platform::ClockTicker mTimer;
};
