#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The band of a placeholder cell: a white dashed rounded outline of its frame
// and, near its right end, its identifier in white, drawn only while the
// frame is more than 8 points wider than the text.
class KLDummyCellLayer
{
public:
    static constexpr double kCornerRadius = 4;
    static constexpr double kLineWidth = 2;
    static constexpr double kTextSize = 11;
    static constexpr double kTextInset = 10;

    const QString &identifierString() const { return mIdentifierString; }
    void setIdentifierString(const QString &text) { mIdentifierString = text; }
    // Kept for the owner; the drawing does not consult it.
    bool showBorder() const { return mShowBorder; }
    void setShowBorder(bool show) { mShowBorder = show; }

    // The box the identifier is drawn in; empty when it does not fit.
    QRectF labelRect(const QRectF &frame) const;
    void draw(QPainter &painter, const QRectF &frame) const;

private:
    QString mIdentifierString;
    bool mShowBorder = false;
};
