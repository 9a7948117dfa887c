#pragma once

#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

#include <QColor>
#include <optional>

// A fill with an optional border: within the border path (when there is one)
// the bounds are filled, then the path (or, without one, the bounds rounded
// by the corner radius) is stroked in the border colour.
class KLColorView : public platform::View
{
    Q_OBJECT
public:
    explicit KLColorView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor fillColor() const { return mFillColor; }
    void setFillColor(const QColor &color) { mFillColor = color; }
    QColor borderColor() const { return mBorderColor; }
    void setBorderColor(const QColor &color) { mBorderColor = color; }
    std::optional<platform::BezierPath> borderPath() const { return mBorderPath; }
    void setBorderPath(const std::optional<platform::BezierPath> &path) { mBorderPath = path; }
    qreal strokeWidth() const { return mStrokeWidth; }
    void setStrokeWidth(qreal width) { mStrokeWidth = width; }
    qreal cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qreal radius) { mCornerRadius = radius; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mFillColor;
    QColor mBorderColor;
    std::optional<platform::BezierPath> mBorderPath;
    qreal mStrokeWidth = 0;
    qreal mCornerRadius = 0;
};

// A panel filled with its background colour within its top corners rounded
// by 8 points: the content of the stack window.
class KLColoredView : public platform::View
{
    Q_OBJECT
public:
    explicit KLColoredView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mBackgroundColor;
};

// A background that swallows the mouse: a press in it moves its window, and
// nothing it gets passes on. Filled with its colour (none: clear).
class KLCustomBackgroundView : public platform::View
{
    Q_OBJECT
public:
    explicit KLCustomBackgroundView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &) override { }
    void mouseMoved(const platform::Event &) override { }
    void mouseEntered(const platform::Event &) override { }
    void mouseExited(const platform::Event &) override { }
    void mouseUp(const platform::Event &) override { }

private:
    QColor mBackgroundColor;
};

// A box in a grey chosen by its identifier: 44/255 for "recordViewBox", 37/255
// for the account boxes of the sharing preferences, 48/255 for any other.
class KLBox : public platform::View
{
    Q_OBJECT
public:
    explicit KLBox(const QRectF &frame = {}, QWidget *parent = nullptr);

    QString identifier() const { return mIdentifier; }
    void setIdentifier(const QString &identifier) { mIdentifier = identifier; }
    QColor fillColor() const;

    void drawRect(const QRectF &dirtyRect) override;

private:
    QString mIdentifier;
};
