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

    // The frames prefix1 to prefix<count>, the number given digits places
    // with leading zeros (none: as it is).
    static QStringList numberedImageNames(const QString &prefix, int count, int digits = 0);
    // The spinning dots of a wait: "Loading0001" to "Loading0018".
    static QStringList loadingImageNames();

private:
    QStringList mImageNames;
    qint64 mImageIndex = 0;
    platform::ClockTicker mTimer;
};
