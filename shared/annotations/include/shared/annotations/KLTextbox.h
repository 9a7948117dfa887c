#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantMap>

class KLTextEditing;

// What the box asks of the handler that runs the editing.
class KLTextboxDelegate
{
public:
    virtual ~KLTextboxDelegate() = default;

    // Whether a string typed into the box may be inserted.
    virtual bool validateText(const QString &) { return true; }
    // Characters were deleted; the box now holds `text`.
    virtual void resetFontSize(const QString &) {}
    // Escape in the box: the host is asked to end the editing.
    virtual void concludeTextEditing() = 0;
    // The host has taken the box away and given its string to the data
    // source.
    virtual void finishEditing() = 0;
};

// The in-place text box as the annotation whose text it edits sees it. The
// host editor owns the one box and places it over the annotation; the
// annotation is its data source from beginTextEditingWithBox() to
// endTextEditing() and holds it without owning it, so a box that goes away
// ends the editing first.
class KLTextbox
{
public:
    virtual ~KLTextbox() = default;

    // The text shown; setting an equal one changes nothing, another one
    // puts the caret at its end.
    virtual void setString(const QString &string) = 0;
    virtual QString string() const = 0;
    // The style record's flat dictionary; the box draws through the data
    // source's renderer whatever it holds.
    virtual void setTextProperties(const QVariantMap &properties) = 0;
    // Degrees, about the box's centre.
    virtual void setRotation(qreal degrees) = 0;
    virtual void setDrawVerticalCenterText(bool centred) = 0;
    virtual void setTextBoxDataSource(KLTextEditing *dataSource) = 0;
    virtual KLTextEditing *textBoxDataSource() const = 0;
    // Held without owning it; the handler clears it when the editing ends.
    virtual void setTextBoxDelegate(KLTextboxDelegate *delegate) = 0;
    virtual KLTextboxDelegate *textBoxDelegate() const = 0;
    // Which ways the box grows with its text (kGrowsVertically,
    // kGrowsHorizontally).
    static constexpr qint32 kGrowsVertically = 1;
    static constexpr qint32 kGrowsHorizontally = 2;
    virtual void setResizable(qint32 mask) = 0;
    virtual qint32 resizingMask() const = 0;
    // Takes the keyboard focus unless it has it.
    virtual void makeFirstResponder() = 0;
    // The data source's look changed: draw again.
    virtual void update(KLTextEditing *dataSource) = 0;
    // A rectangle, or an origin, in image coordinates.
    virtual void changeFrame(const QRectF &rect) = 0;
    virtual void changeOrigin(const QPointF &origin) = 0;
};
