#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QVariantMap>
#include <functional>

// What web capture asks of the view whose page it captures: the web view
// itself, or the overlay over it, which passes the questions on. Pictures
// and page information come later, on the main thread (the page is asked);
// a view that goes first never answers.
class KLWebCaptureTarget
{
public:
    virtual ~KLWebCaptureTarget() = default;

    // The whole page.
    virtual void getCapturedImage(std::function<void(QImage)> answer) = 0;
    // The part of the page under each rectangle (page coordinates), from one
    // picture of the page: a rectangle off the page gives a black picture of
    // its size, one that sticks out is cut to the page.
    virtual void getCapturedImagesInRects(const QList<QRectF> &rects, std::function<void(QList<QImage>)> answer) = 0;
    // "CaptureURL", "CaptureTitle", "CaptureTag" and "CaptureDescription"
    // of the page, as it has them.
    virtual void getWebPageMetaData(std::function<void(QVariantMap)> answer) = 0;
    // Device pixels per point of the view's window.
    virtual double backingScaleFactor() const = 0;
};
