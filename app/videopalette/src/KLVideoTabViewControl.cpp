/*
 * Draws a row of tab segments and turns left clicks into selections that a delegate may refuse. A
 * press only marks a segment; the release over the same segment calls selectSegment(), which asks
 * the delegate and changes the selected tab once the answer is yes. The pressed and the selected
 * segment are kept apart, and painting highlights both. Hit testing and drawing use slightly
 * different pitches, so an index from a point can lie one or more past the last segment and is
 * bounded where it is used.
 */
#include "app/videopalette/KLVideoTabViewControl.h"

#include "KLVideoPaletteStrings.h"

#include "shared/ui/KLInterfaceImages.h"
#include "shared/utilities/KLUtilities.h"
#include "shared/values/KLValue.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace {

constexpr double kCornerRadius = 4;
constexpr double kDisabledOpacity = 0.15;

struct SegmentResources
{
    const char *normal;
    const char *active;
    const char *toolTipKey;
};

// Indexed by segment number, so the order must match segmentNameArray() and the table needs at
// least kNumberOfSegments rows, the bound isSegment() checks.
constexpr SegmentResources kSegments[] = {
    { "Media_Normal", "Media_Active", "Media_Tab" },
    { "Tools_Normal", "Tools_Active", "Tools_Tab" },
    { "Annotation_Normal", "Annotation_Active", "Annotation_Tab" },
    { "Audio_Normal", "Audio_Active", "Audio_Tab" },
    { "VCamera_Normal", "VCamera_Active", "Camera_Tab" },
};

// Segment edges come from a division, so comparing them exactly could miss an edge by a rounding
// error.
bool isSame(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

bool isSegment(qint64 segment)
{
    return segment >= 0 && segment < KLVideoTabViewControl::kNumberOfSegments;
}

// A rectangle whose chosen top corners are rounded (y grows downwards here).
QPainterPath roundedTop(const QRectF &rect, bool left, bool right)
{
    const double r = kCornerRadius;
    QPainterPath path;
    path.moveTo(rect.left(), rect.bottom());
    if (left) {
        path.lineTo(rect.left(), rect.top() + r);
        // Qt measures arc angles counter-clockwise from three o'clock: starting at 180 and
        // sweeping -90 runs from the left side up to the top edge. With a radius of 4 it joins
        // (left, top + 4) to (left + 4, top).
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    } else {
        path.lineTo(rect.topLeft());
    }
    if (right) {
        path.lineTo(rect.right() - r, rect.top());
        path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    } else {
        path.lineTo(rect.topRight());
    }
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace

KLVideoTabViewControl::KLVideoTabViewControl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KLVideoTabViewControl"));
    // Without tracking, move events would come only while a button is held, and tool tips are
    // updated only when the left one is not.
    setMouseTracking(true);
    setFixedHeight(sizeHint().height());
}

const QStringList &KLVideoTabViewControl::segmentNameArray()
{
    static const QStringList names { QStringLiteral("Media"), QStringLiteral("Tools"), QStringLiteral("Annotation"),
                                     QStringLiteral("Audio"), QStringLiteral("Camera") };
    return names;
}

QString KLVideoTabViewControl::normalImageName(qint64 segment)
{
    return isSegment(segment) ? QString::fromLatin1(kSegments[segment].normal) : QString();
}

QString KLVideoTabViewControl::activeImageName(qint64 segment)
{
    return isSegment(segment) ? QString::fromLatin1(kSegments[segment].active) : QString();
}

// The delegate's answer may come during the call or later. The callback holds a bare this, so it
// must not be run after the control is destroyed. Without a delegate the selected tab stays as it
// is.
void KLVideoTabViewControl::selectSegment(qint64 segment)
{
    mPressSegment = segment;
    // The rounded-down pitch can put a point past the last segment: at width 304 the pitch is 60,
    // so x = 302 gives index 5, which becomes 4 with five segments.
    const qint64 chosen = segment >= kNumberOfSegments ? kNumberOfSegments - 1 : segment;
    if (mDelegate)
        mDelegate->willSelectSegment(chosen, [this, chosen](bool allowed) {
            if (!allowed)
                return;
            mSelectedTab = chosen;
            // Checked again because the delegate may have been cleared between the question and
            // its answer.
            if (mDelegate)
                mDelegate->didSelectSegment(mSelectedTab);
            update();
        });
    update();
}

qint64 KLVideoTabViewControl::imageIndexAtPoint(const QPointF &point) const
{
    // Five segments whatever the count says: the row is drawn as five.
    const auto pitch = qint64(double(width()) / 5.0);
    // Widths under 5 make the pitch zero, and the test avoids dividing by it. Division truncates
    // toward zero, so x = -10 also gives 0; callers have to rule out points left of the control
    // themselves.
    return pitch > 0 ? qint64(point.x()) / pitch : 0;
}

QRectF KLVideoTabViewControl::segmentRect(qint64 segment) const
{
    const double pitch = (width() - 2.0) / double(kNumberOfSegments);
    QRectF rect(1 + double(segment) * pitch, 1, pitch - 1, height());
    // Moves the last segment one pixel right to meet the right border. At width 302 with five
    // segments the pitch is 60: segment 4 spans 241 to 300, which equals width - 2, and ends up at
    // 242 to 301. drawSegment() relies on this when it looks for width - 1.
    if (isSame(rect.x() + rect.width(), width() - 2.0))
        rect.translate(1, 0);
    return rect;
}

QString KLVideoTabViewControl::toolTipAtPoint(const QPointF &point) const
{
    const qint64 segment = point.x() < 0 ? kNoSegment : imageIndexAtPoint(point);
    return isSegment(segment) ? videoPaletteString(QString::fromLatin1(kSegments[segment].toolTipKey)) : QString();
}

void KLVideoTabViewControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Clips the whole row, so the square fills of the outer segments cannot paint over the
    // control's rounded top corners.
    painter.setClipPath(roundedTop(QRectF(rect()), true, true));
    for (qint64 segment = 0; segment < kNumberOfSegments; ++segment)
        drawSegment(painter, segment);
}

void KLVideoTabViewControl::drawSegment(QPainter &painter, qint64 segment)
{
    const QRectF rect = segmentRect(segment);
    const bool highlighted = segment == mPressSegment || segment == mSelectedTab;
    if (!highlighted) {
        painter.fillRect(rect, KLValue::contentBackgroundColor());
        drawImageInRect(painter, normalImageName(segment), rect);
        return;
    }
    // The background goes down first because the rounded path below leaves the corners of an end
    // segment unfilled.
    painter.fillRect(rect, KLValue::contentBackgroundColor());
    const bool first = isSame(rect.x(), 1);
    const bool last = isSame(rect.x() + rect.width(), width() - 1.0);
    painter.fillPath(roundedTop(rect, first, last), KLValue::appWindowColor());
    drawImageInRect(painter, activeImageName(segment), rect);
}

void KLVideoTabViewControl::drawImageInRect(QPainter &painter, const QString &imageName, const QRectF &rect) const
{
    if (imageName.isEmpty())
        return;
    const platform::Image image = KLInterfaceImages::imageNamed(imageName);
    if (image.size().isEmpty())
        return;
    // Snapped outward to whole coordinates, since centring can give half-pixel positions that
    // would blur the image.
    const QRectF place = rectCenteredInRect(image.size(), rect).toAlignedRect();
    // One painter serves all segments, so the opacity must be undone or it would carry over to the
    // next segment's fill.
    painter.save();
    painter.setOpacity(isEnabled() ? 1.0 : kDisabledOpacity);
    painter.drawImage(place, image.bitmap(devicePixelRatioF()));
    painter.restore();
}

void KLVideoTabViewControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const qint64 previous = mPressSegment;
    mPressSegment = imageIndexAtPoint(event->position());
    // Pressing the selected tab starts nothing: the earlier press mark is put back and the cleared
    // flag makes the coming release do nothing.
    if (mPressSegment == mSelectedTab) {
        mIsPressentInMouseDown = false;
        mPressSegment = previous;
        return;
    }
    mIsPressentInMouseDown = true;
    update();
}

void KLVideoTabViewControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !mIsPressentInMouseDown)
        return;
    mIsPressentInMouseDown = false;
    // The index ignores y and maps points just left of the control to 0, so the rectangle test is
    // what rejects a release outside. Letting go elsewhere drops the mark and selects nothing.
    if (imageIndexAtPoint(event->position()) == mPressSegment && rect().contains(event->position().toPoint())) {
        selectSegment(mPressSegment);
        return;
    }
    mPressSegment = kNoSegment;
    update();
}

void KLVideoTabViewControl::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        showToolTip(toolTipAtPoint(event->position()));
}

void KLVideoTabViewControl::leaveEvent(QEvent *)
{
    showToolTip({});
}

void KLVideoTabViewControl::showToolTip(const QString &text)
{
    // Moves arrive for each small step, so the widget's tool tip is touched only when the text
    // changes, such as on crossing into another segment or leaving.
    if (text == mToolTipText)
        return;
    mToolTipText = text;
    setToolTip(text);
}
