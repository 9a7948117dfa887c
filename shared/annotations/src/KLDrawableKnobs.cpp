/*
 * Manages the selection knobs of a drawable: their zoom, offsets, cursors and which of them react.
 * Each knob has a part code that is a single bit, so a set of knobs fits in one mask.
 */
#include "shared/annotations/KLDrawableKnobs.h"

#include "KnobImages.h"

#include <QHash>
#include <QPixmap>

KLDrawableKnobs::KLDrawableKnobs()
    : mKnob(KLKnob::knobWithImage(kSelKnobImage, { 12.0, 12.0 }))
{
}

KLDrawableKnobs::~KLDrawableKnobs() = default;

qreal KLDrawableKnobs::zoomFactor() const
{
    // Without a knob the zoom counts as 1.
    return mKnob ? mKnob->zoomFactor() : 1.0;
}

void KLDrawableKnobs::setZoomFactor(qreal zoomFactor)
{
    if (mKnob)
        mKnob->setZoomFactor(zoomFactor);
}

void KLDrawableKnobs::changeKnobDrawingToMakeRetinaCompatible(bool change)
{
    if (mKnob)
        mKnob->setChangeDrawingForRetina(change);
}

// Pairs each knob with the one across the shape, such as 1 with 64. Other codes, combined ones
// included, give 0.
qint64 KLDrawableKnobs::partcodeOppositeKnob(qint64 partCode) const
{
    switch (partCode) {
    case 1:
        return 64;
    case 2:
        return 32;
    case 4:
        return 16;
    case 8:
        return 128;
    case 16:
        return 4;
    case 32:
        return 2;
    case 64:
        return 1;
    case 128:
        return 8;
    default:
        return 0;
    }
}

// Half a knob, directed from the knob towards the shape's centre. Code 4 with a knob 12 wide gives
// (-6, 6); codes 2 and 32 leave x at 0.
QPointF KLDrawableKnobs::getOffsetForShapeKnob(qint64 partCode) const
{
    if (!mKnob)
        return {};
    const qreal half = mKnob->knobSize().width() / 2;
    QPointF offset;
    if (partCode == 1 || partCode == 16 || partCode == 128)
        offset.setX(half);
    else if (partCode == 4 || partCode == 8 || partCode == 64)
        offset.setX(-half);
    if (partCode == 1 || partCode == 2 || partCode == 4)
        offset.setY(half);
    else if (partCode == 16 || partCode == 32 || partCode == 64)
        offset.setY(-half);
    return offset;
}

QCursor KLDrawableKnobs::getCursorForKey(const QString &name)
{
    if (name == u"arrow")
        return QCursor(Qt::ArrowCursor);
    static QHash<QString, QCursor> cursors;
    const QString imageName = QStringLiteral("cursor_") + name;
    const auto cached = cursors.constFind(imageName);
    if (cached != cursors.cend())
        return *cached;
    const QImage image = KLKnob::imageNamed(imageName);
    const QCursor cursor = image.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(QPixmap::fromImage(image), 8, 8);
    // The arrow used for a missing image is cached too, so the lookup is not repeated.
    cursors.insert(imageName, cursor);
    return cursor;
}

bool KLDrawableKnobs::knobsAreTested() const
{
    switch (mKnobBehaviour) {
    case kResizeMode:
    case kCornerResizeMode:
        return mResizeKnobs != 0;
    case kRotateMode:
        // An empty mask means there is nothing to test in that mode.
        return mRotateKnobs != kNoRotation;
    default:
        return false;
    }
}

bool KLDrawableKnobs::knobCodeMatchesMode(qint64 partCode) const
{
    if (mKnobBehaviour == kRotateMode)
        return partCode & mRotateKnobs;
    // Modes other than rotation use the resize mask; mask 5 accepts codes 1 and 4.
    return partCode & mResizeKnobs;
}
