#pragma once

#include "platform/ui/View.h"

#include <QColor>

class KLSurfaceView;

// Decides whether a click outside the surface, or Escape, dismisses it.
class KLSurfaceViewClickDelegate
{
public:
    virtual ~KLSurfaceViewClickDelegate() = default;
    // Yes to dismiss.
    virtual bool viewDidResignActive(KLSurfaceView *view, const platform::Event &event) = 0;
    // Asked for Escape in place of the above when a delegate answers it
    // (returns a value).
    virtual std::optional<bool> shouldDismissView(KLSurfaceView *view, const platform::Event &event)
    {
        Q_UNUSED(view);
        Q_UNUSED(event);
        return std::nullopt;
    }
};

// A tinted surface for transient panels: it paints its overlay colour and an
// optional 2-point border, keeps the clicks on itself, and watches every
// mouse press in the program and the Escape key (without modifiers; Caps Lock
// does not count) so that its delegate can dismiss it. When the delegate
// answers yes, the press or key is swallowed and watching ends; so does it
// with viewWillDismiss(). Presses in other programs are not seen.
class KLSurfaceView : public platform::View
{
    Q_OBJECT
public:
    explicit KLSurfaceView(const QRectF &frame = {}, QWidget *parent = nullptr);
    ~KLSurfaceView() override;

    QColor overlayColor() const { return mOverlayColor; }
    void setOverlayColor(const QColor &color) { mOverlayColor = color; }
    bool isBordered() const { return mBordered; }
    void setBordered(bool bordered) { mBordered = bordered; }
    KLSurfaceViewClickDelegate *clickDelegate() const { return mClickDelegate; }
    // Not owned.
    void setClickDelegate(KLSurfaceViewClickDelegate *delegate) { mClickDelegate = delegate; }

    // Stops watching; the owner calls it when it takes the surface down.
    void viewWillDismiss();
    bool isMonitoring() const { return mMonitoring; }

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handlePress(QWidget &receiver, QMouseEvent &press);
    bool handleKey(QWidget &receiver, QKeyEvent &key);

    QColor mOverlayColor = Qt::transparent;
    bool mBordered = false;
    KLSurfaceViewClickDelegate *mClickDelegate = nullptr;
    bool mMonitoring = false;
    // The press last looked at: the same press reaches each widget it passes.
    quint64 mLastPressTimestamp = 0;
    QPointF mLastPressPosition;
    // Likewise the key last looked at.
    quint64 mLastKeyTimestamp = 0;
};
