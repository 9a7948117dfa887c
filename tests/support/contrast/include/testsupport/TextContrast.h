#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

// How well the texts of a window read: each text is found in the window's
// picture (drawn at two pixels a point, so that the strokes of small type
// reach their full colour), its ground is the colour most of its place shows
// and its ink the pixel that stands out most from that ground.
namespace testsupport {

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black
// and white), from their relative luminance in sRGB.
double contrastRatio(const QColor &first, const QColor &second);

struct TextContrast
{
    QString what; // the control's class, name and text
    QColor ink;
    QColor ground;
    double ratio = 0;
};

// Every text the window shows while enabled: the texts of labels, buttons,
// fields (or their placeholders), combo boxes and the platform's labels and
// buttons, and the rows an item view shows. Controls that are hidden,
// disabled or covered by nothing of their own are left out.
QList<TextContrast> textContrasts(QWidget &window);

// The texts of the window that read at less than `minimum` to one.
QList<TextContrast> textsBelow(QWidget &window, double minimum = 4.5);

} // namespace testsupport
