/*
 * Shows either a still image or a loading animation in a fixed square, each show method stopping
 * or hiding the other view before its own appears.
 */
#include "app/imageeditor/KLEditPlaceholderView.h"

#include "app/ui/QFAnimationImageView.h"

#include "shared/ui/KLInterfaceImages.h"

#include <QGridLayout>

namespace {
constexpr QSize kPlaceholderSize(160, 160);
} // namespace

KLEditPlaceholderView::KLEditPlaceholderView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KLEditPlaceholderView"));
    setFixedSize(kPlaceholderSize);
    // Both in one cell: the one shown fills it.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mImageView = new platform::ImageView(this);
    mProgressIndicator = new QFAnimationImageView(platform::Clock::steady(), this);
    mProgressIndicator->setImageNames(QFAnimationImageView::loadingImageNames());
    mProgressIndicator->hide();
    layout->addWidget(mImageView, 0, 0);
    layout->addWidget(mProgressIndicator, 0, 0);
}

void KLEditPlaceholderView::showPlaceholderImage(const QString &imageName)
{
    // Stopped as well as hidden, so that isAnimating() answers false while the still image shows.
    mProgressIndicator->stopAnimating();
    mProgressIndicator->hide();
    mImageName = imageName;
    mImageView->setImage(KLInterfaceImages::imageNamed(imageName));
    mImageView->show();
}

void KLEditPlaceholderView::showAnimatingView()
{
    // The name goes together with the image, so no old name remains while the animation runs.
    mImageName.clear();
    mImageView->setImage({});
    mImageView->hide();
    mProgressIndicator->show();
    mProgressIndicator->startAnimating();
}

bool KLEditPlaceholderView::isAnimating() const
{
    return mProgressIndicator->isAnimating();
}

// Hides the whole view, and neither show method reveals it again: they switch the two inner views,
// so the owner must show this one.
void KLEditPlaceholderView::removePlaceholder()
{
    mProgressIndicator->stopAnimating();
    hide();
}
