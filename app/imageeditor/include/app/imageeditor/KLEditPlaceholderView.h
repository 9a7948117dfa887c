#pragma once

#include <QWidget>

class QFAnimationImageView;
namespace platform {
class ImageView;
}

// What the editor shows in place of a document: the loading animation
// while the document loads, or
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

private:
    platform::ImageView *mImageView = nullptr;
    QFAnimationImageView *mProgressIndicator = nullptr;
    QString mImageName;
};
