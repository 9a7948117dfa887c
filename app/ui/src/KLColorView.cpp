#include "app/ui/KLColorView.h"

#include "shared/geometry/BezierPathCurve.h"
#include "shared/ui/KLFillDrawing.h"

#include "platform/graphics/GraphicsContext.h"

#include <QWindow>

KLColorView::KLColorView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLColorView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    if (mBorderPath)
        context->clipToPath(*mBorderPath);
    KLFillDrawing::replaceRect(bounds(), mFillColor);
    if (mBorderColor.isValid()) {
        platform::BezierPath border
            = mBorderPath ? *mBorderPath : platform::BezierPath::withRoundedRect(bounds(), mCornerRadius, mCornerRadius);
        border.setLineWidth(mStrokeWidth);
        context->setStrokeColor(mBorderColor);
        context->strokePath(border);
    }
    context->restoreGraphicsState();
}

KLColoredView::KLColoredView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLColoredView::drawRect(const QRectF &dirtyRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    context->clipToPath(geometry::bezierPathWithRoundedRect(bounds(), 8, 6));
    KLFillDrawing::replaceRect(bounds(), mBackgroundColor);
    View::drawRect(dirtyRect);
    context->restoreGraphicsState();
}

KLCustomBackgroundView::KLCustomBackgroundView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

void KLCustomBackgroundView::drawRect(const QRectF &dirtyRect)
{
    View::drawRect(dirtyRect);
    KLFillDrawing::replaceRect(bounds(), mBackgroundColor.isValid() ? mBackgroundColor : QColor(Qt::transparent));
}

void KLCustomBackgroundView::mouseDown(const platform::Event &)
{
    if (QWindow *window = this->window()->windowHandle())
        window->startSystemMove();
}

KLBox::KLBox(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

QColor KLBox::fillColor() const
{
    static const QStringList accountBoxes {
        QStringLiteral("ftpPreferenceBox"),     QStringLiteral("sftpPreferenceBox"), QStringLiteral("youtubePreferenceBox"),
        QStringLiteral("tumblerPreferenceBox"), QStringLiteral("dropBox"),           QStringLiteral("everNoteBox"),
        QStringLiteral("googleDriveBox"),       QStringLiteral("accountConfig"),
    };
    int grey = 48;
    if (mIdentifier == QLatin1String("recordViewBox"))
        grey = 44;
    else if (accountBoxes.contains(mIdentifier))
        grey = 37;
    return QColor(grey, grey, grey);
}

void KLBox::drawRect(const QRectF &dirtyRect)
{
    View::drawRect(dirtyRect);
    KLFillDrawing::replaceRect(bounds(), fillColor());
}
