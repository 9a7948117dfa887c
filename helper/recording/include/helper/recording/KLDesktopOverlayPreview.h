#pragma once

#include "helper/recording/KLDesktopCovers.h"
#include "helper/recording/KLDesktopOverlayView.h"

#include <QHash>

// A small picture of what covers all the displays, in the recording
// assistant: the displays laid out as they stand (their union in global
// coordinates), each drawn as its cover would be, fitted to the main
// display's aspect ratio and centred in the view.
class KLDesktopOverlayPreview : public KLDesktopOverlayView
{
public:
    explicit KLDesktopOverlayPreview(QWidget *parent = nullptr, KLDesktopCovers::Screens screens = {});

    // The cover of all displays as one picture (points of the union); null without displays.
    QImage getDesktopImage() const;
    // The largest rectangle of the aspect ratio inside the bounds, centred.
    static QRectF aspectFittedRect(const QSizeF &aspect, const QRectF &bounds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The desktop's picture of a display, asked of the desktop once.
    const QImage &pictureOf(const KLDesktopCovers::Screen &screen) const;

    KLDesktopCovers::Screens mScreens;
    mutable QHash<quint32, QImage> mPictures;
};
