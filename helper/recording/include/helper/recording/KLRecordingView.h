#pragma once

#include <QCursor>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>

class QMouseEvent;
class QKeyEvent;
class QPainter;

// What a recording view asks and tells its delegate: the same questions the
// capture controllers answer about the pointer's shape.
class KLRecordingViewDelegate
{
public:
    virtual ~KLRecordingViewDelegate() = default;

    virtual void mouseDown(QMouseEvent *) {}
    virtual void mouseDragged(QMouseEvent *) {}
    virtual void mouseMoved(QMouseEvent *) {}
    virtual void mouseUp(QMouseEvent *) {}
    virtual void keyDown(QKeyEvent *) {}
    virtual void keyUp(QKeyEvent *) {}
    // Draws over the view's own content, the painter's state kept around it.
    virtual void drawRect(QPainter &, const QRectF &) {}
    virtual std::optional<QCursor> currentCursor() const { return std::nullopt; }
    // Where the cursor applies, in the view; empty for the whole view.
    virtual QRectF activeCursorRectangle() const { return {}; }
};

// A view that hands every mouse and key event, its drawing and the
// pointer's shape to its delegate, for the content of a recording's windows.
class KLRecordingView : public QWidget
{
public:
    explicit KLRecordingView(QWidget *parent = nullptr);

    KLRecordingViewDelegate *delegate() const { return mDelegate.get(); }
    // Replaces the delegate when it is another; the view owns it.
    void setDelegate(std::unique_ptr<KLRecordingViewDelegate> delegate);
    // Asks the delegate for the pointer's shape again.
    void resetCursorRects(const QPointF &pointer);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<KLRecordingViewDelegate> mDelegate;
};
