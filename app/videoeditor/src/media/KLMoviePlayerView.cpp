/*
 * Shows a player's pictures in a widget, fitted and centred on black. Setting a player or resizing
 * the view asks the player for an output sized in device pixels. The output's picture handler
 * schedules a repaint, and paintEvent() draws whatever image the output holds then. The destructor
 * detaches the player by setting none.
 */
#include "app/videoeditor/media/KLMoviePlayerView.h"

#include "platform/av/Player.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

KLMoviePlayerView::KLMoviePlayerView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KLMoviePlayerView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

KLMoviePlayerView::~KLMoviePlayerView()
{
    setMovieToPlayer(nullptr);
}

void KLMoviePlayerView::setMovieToPlayer(platform::Player *player, QSizeF naturalSize)
{
    if (mPlayer && mPlayer != player)
        mPlayer->removeVideoOutput();
    // Dropped even when the same player is set again, so that requestPictures() sees a fresh
    // output and installs the repaint handler on it.
    mOutput.reset();
    mPlayer = player;
    mNaturalSize = naturalSize;
    requestPictures();
    update();
}

QImage KLMoviePlayerView::shownImage() const
{
    return mOutput ? mOutput->image() : QImage();
}

// The picture fitted into the view and centred.
QRect KLMoviePlayerView::pictureRect() const
{
    if (mNaturalSize.isEmpty())
        return {};
    const QSizeF fitted = mNaturalSize.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QPointF origin((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
    return QRectF(origin, fitted).toRect();
}

void KLMoviePlayerView::requestPictures()
{
    const QRect picture = pictureRect();
    if (!mPlayer || picture.isEmpty())
        return;
    const qreal scale = devicePixelRatioF();
    // Logical size to device pixels: 400 wide at a scale of 1.5 asks for 600. The lower bound of 1
    // keeps a sliver from rounding to nothing.
    const QSize pixels(std::max(1, int(std::lround(picture.width() * scale))), std::max(1, int(std::lround(picture.height() * scale))));
    const bool fresh = !mOutput;
    mOutput = mPlayer->videoOutput(pixels);
    if (fresh)
        mOutput->setPictureHandler([this] { update(); });
}

void KLMoviePlayerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    requestPictures();
}

void KLMoviePlayerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (mOutput && !mOutput->image().isNull())
        painter.drawImage(pictureRect(), mOutput->image());
}
