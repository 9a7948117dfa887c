#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// Told by the video palette's tab row before and after a segment becomes
// the selected one; the first call may refuse by answering false.
class KLVideoTabViewControlDelegate
{
public:
    virtual ~KLVideoTabViewControlDelegate() = default;
    virtual void willSelectSegment(qint64 segment, const std::function<void(bool allowed)> &completion) = 0;
    virtual void didSelectSegment(qint64 segment) = 0;
};

// The tab row at the top of the video palette: five equal segments (media,
// tools, annotation, audio, camera), each a picture of its own, the
// selected one and the one pressed drawn on the window's colour with their
// active picture, and a tooltip per segment. A press selects its segment
// when it is released over it; a press dragged off selects nothing. The tab
// changes only through selectSegment(), which asks the delegate first.
// Disabled, the row ignores the mouse and draws its pictures faint;
// selectSegment() still works. Main thread only.
class KLVideoTabViewControl : public QWidget
{
public:
    static constexpr qint64 kNumberOfSegments = 5;
    static constexpr qint64 kNoSegment = -1;

    explicit KLVideoTabViewControl(QWidget *parent = nullptr);

    void setDelegate(KLVideoTabViewControlDelegate *delegate) { mDelegate = delegate; }
    qint64 numberOfSegments() const { return kNumberOfSegments; }
    qint64 selectedTab() const { return mSelectedTab; }
    // Neither redraws nor tells the delegate.
    void setSelectedTab(qint64 tab) { mSelectedTab = tab; }
    qint64 pressedSegment() const { return mPressSegment; }
    // "Media", "Tools", "Annotation", "Audio", "Camera".
    static const QStringList &segmentNameArray();

    // Records the segment as pressed, clamps it to the last segment and
    // asks the delegate; an allowed change selects it.
    void selectSegment(qint64 segment);
    // The segment under a point of the control, by fifths of its width
    // (past the last or before the first the index runs on).
    qint64 imageIndexAtPoint(const QPointF &point) const;
    QRectF segmentRect(qint64 segment) const;
    // The tooltip's text over a point, empty outside the segments.
    QString toolTipAtPoint(const QPointF &point) const;
    static QString normalImageName(qint64 segment);
    static QString activeImageName(qint64 segment);

    QSize sizeHint() const override { return { 222, 30 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void drawSegment(QPainter &painter, qint64 segment);
    void drawImageInRect(QPainter &painter, const QString &imageName, const QRectF &rect) const;
    void showToolTip(const QString &text);

    KLVideoTabViewControlDelegate *mDelegate = nullptr;
    qint64 mSelectedTab = 0;
    qint64 mPressSegment = kNoSegment;
    bool mIsPressentInMouseDown = false;
    QString mToolTipText;
};
