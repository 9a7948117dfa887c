#pragma once

#include "shared/interaction/KLEventBehavior.h"

#include <QRectF>
#include <QString>

// A selection's small dark panel of advice, drawn into the session's view:
// one text in white on black, with its frame. Subclasses fill and place it.
// Points are those of the session's view.
class KLCaptureHelpPanelBehavior : public KLEventBehavior
{
public:
    static constexpr qreal kFontSize = 13.0;

    bool isShown() const { return mShown; }
    QString text() const { return mText; }
    QRectF frame() const { return mFrame; }
    bool containsPoint(const QPointF &point) const { return mShown && mFrame.contains(point); }
    // Redraws where it is (after a pause or a resume).
    void invalidate() const;
    void drawInRect(const QRectF &rect) override;

protected:
    explicit KLCaptureHelpPanelBehavior(const QString &behaviorId);

    // The text, and the size it needs: rounded up, with 10 points around
    // it (20 at the right); the origin stays.
    void setText(const QString &text);
    void setFrame(const QRectF &frame);
    void setShown(bool shown) { mShown = shown; }

private:
    QString mText;
    QRectF mFrame;
    bool mShown = false;
};
