#pragma once

#include <QWidget>

class QFAnimationImageView;
namespace platform {
class ImageView;
}

// What the editor shows in place of a document: the loading animation
// (the frames "Loading0001" to "Loading0018") while the document loads, or
// a still picture ("fileCorrupt" when it could not be read).
class KLEditPlaceholderView : public QWidget
{
public:
    explicit KLEditPlaceholderView(QWidget *parent = nullptr);

    void showPlaceholderImage(const QString &imageName);
    void showAnimatingView();
    // Hides the placeholder, its animation stopped.
    void removePlaceholder();
    bool isAnimating() const;
    // The still picture's name; empty while the animation plays.
    QString imageName() const { return mImageName; }

    // The names of the animation's frames, in order.
    static QStringList loadingFrameNames();

private:
    platform::ImageView *mImageView = nullptr;
    QFAnimationImageView *mProgressIndicator = nullptr;
    QString mImageName;
};
