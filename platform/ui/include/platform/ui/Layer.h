#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/LayerAnimation.h"

#include <QColor>
#include <QList>
#include <QMap>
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
    // Scale and rotation (radians, counter-clockwise) about the layer's centre.
    qreal scale() const { return mScale; }
    void setScale(qreal scale) { mScale = scale; }
    qreal rotation() const { return mRotation; }
    void setRotation(qreal radians) { mRotation = radians; }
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

    // Explicit animations of "opacity", "transform.scale" and
    // "transform.rotation.z" under a key, starting now; one added under a
    // key that runs replaces it. Removing a key that runs none does nothing.
    void addAnimation(const QString &key, const LayerAnimation &animation);
    void removeAnimation(const QString &key);
    // The animation under the key while it runs.
    std::optional<LayerAnimation> animationForKey(const QString &key) const;
    // A value as it shows now, with the animations that run on it.
    qreal presentationValue(const QString &keyPath) const;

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
    struct RunningAnimation
    {
        LayerAnimation animation;
        double start = 0.0;
    };
    qreal modelValue(const QString &keyPath) const;
    bool animationsRun() const;

    bool mHidden = false;
    qreal mOpacity = 1.0;
    qreal mScale = 1.0;
    qreal mRotation = 0.0;
    QMap<QString, RunningAnimation> mAnimations;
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
