#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantMap>

class KLTextEditing;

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
    // The data source's look changed: draw again.
    virtual void update(KLTextEditing *dataSource) = 0;
    // A rectangle, or an origin, in image coordinates.
    virtual void changeFrame(const QRectF &rect) = 0;
    virtual void changeOrigin(const QPointF &origin) = 0;
};
