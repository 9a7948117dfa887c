#pragma once

#include "platform/foundation/Clock.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>

namespace platform {

class GraphicsContext;

// A light-weight drawing element that is no widget: a rectangle in its
// superlayer's coordinates (y up) with a background colour, rounded corners,
// a shadow and sublayers, drawn by the view that hosts the tree. Many layers
// can be moved, shown and hidden cheaply inside one view.
//
// A new frame moves the layer there over a quarter of a second (its
// implicit animation), unless a Transaction with its actions disabled is
// open; presentationFrame() is where the layer shows meanwhile, on `clock`.
// Main thread only.
class Layer
{
public:
    static constexpr double kImplicitAnimationDuration = 0.25;

    // Implicit animations are off while a DisabledActions lives.
    class Transaction
    {
    public:
        static bool disableActions();
        class DisabledActions
        {
        public:
            DisabledActions();
            ~DisabledActions();
            DisabledActions(const DisabledActions &) = delete;
            DisabledActions &operator=(const DisabledActions &) = delete;

        private:
            bool mWasDisabled;
        };
    };

    using Contents = std::function<void(GraphicsContext &context, const QRectF &bounds)>;

    explicit Layer(Clock &clock = Clock::steady());

    QRectF frame() const { return mFrame; }
    void setFrame(const QRectF &frame);
    QRectF presentationFrame() const;
    bool isAnimating() const;

    bool isHidden() const { return mHidden; }
    void setHidden(bool hidden) { mHidden = hidden; }
    qreal opacity() const { return mOpacity; }
    void setOpacity(qreal opacity) { mOpacity = opacity; }
    qreal cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qreal radius) { mCornerRadius = radius; }
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }
    // No shadow unless its opacity is set above 0.
    QColor shadowColor() const { return mShadowColor; }
    void setShadowColor(const QColor &color) { mShadowColor = color; }
    qreal shadowOpacity() const { return mShadowOpacity; }
    void setShadowOpacity(qreal opacity) { mShadowOpacity = opacity; }
    qreal shadowRadius() const { return mShadowRadius; }
    void setShadowRadius(qreal radius) { mShadowRadius = radius; }
    QSizeF shadowOffset() const { return mShadowOffset; }
    void setShadowOffset(const QSizeF &offset) { mShadowOffset = offset; }

    // Asks the hosting view to draw the layer again.
    void setNeedsDisplay() { mNeedsDisplay = true; }
    bool needsDisplay() const { return mNeedsDisplay; }
    // What the layer draws over its background, in its own coordinates.
    void setContents(Contents contents) { mContents = std::move(contents); }

    void addSublayer(const std::shared_ptr<Layer> &layer);
    void removeFromSuperlayer();
    const QList<std::shared_ptr<Layer>> &sublayers() const { return mSublayers; }
    Layer *superlayer() const { return mSuperlayer; }
    // Whether the layer or one below it is moving or waits to be drawn.
    bool treeNeedsDrawing() const;

    // Draws the layer and its sublayers where they show now, and marks them
    // drawn.
    void drawInContext(GraphicsContext &context);

private:
    Clock &mClock;
    QRectF mFrame;
    QRectF mFromFrame;
    double mAnimationStart = -1.0;
    bool mHidden = false;
    qreal mOpacity = 1.0;
    qreal mCornerRadius = 0.0;
    QColor mBackgroundColor = Qt::transparent;
    QColor mShadowColor = Qt::black;
    qreal mShadowOpacity = 0.0;
    qreal mShadowRadius = 3.0;
    QSizeF mShadowOffset = QSizeF(0, -3);
    bool mNeedsDisplay = true;
    Contents mContents;
    QList<std::shared_ptr<Layer>> mSublayers;
    Layer *mSuperlayer = nullptr;
};

} // namespace platform
