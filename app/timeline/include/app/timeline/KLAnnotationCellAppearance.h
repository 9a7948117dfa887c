#pragma once

#include <QColor>
#include <QString>

class KLDrawableObject;

// How the bar of a timed annotation looks on the timeline, by the tool that
// made it: the two colours of its gradient and the name of its kind icon
// (empty for a tool without one).
struct KLAnnotationCellAppearance
{
    // The room the icon and the label keep from the bar's ends.
    static constexpr double kInset = 10;

    QColor firstColor;
    QColor secondColor;
    QString iconName;

    // The kind of annotation a tool makes, as icon names end ("Marker01",
    // "Arrow", "Callout02", "Text", "Images", "Blur" …); empty for other
    // tools. The drawable tells the kind of marker, arrow or callout; it may
    // be null.
    static QString kindOf(const QString &toolId, const KLDrawableObject *drawable);
    // The drawable tells the kind of marker, arrow or callout; it may be null.
    static KLAnnotationCellAppearance forTool(const QString &toolId, const KLDrawableObject *drawable = nullptr);

    // The label and icon rules of a bar that wide: the duration label shows
    // while it fits 10 points from the right end, the icon while it fits
    // 10 points from the left end beside the label.
    static bool showsDuration(double barWidth, double labelWidth, qreal contentsScale);
    static bool showsIcon(double barWidth, double iconWidth, double labelWidth);
};
