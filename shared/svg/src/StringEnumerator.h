#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

// Hands out the strings of a list one after the other, and numbers and
// points read from them at single precision.
class StringEnumerator
{
public:
    explicit StringEnumerator(QStringList strings) : mStrings(std::move(strings)) {}

    std::optional<QString> nextObject();
    // The leading number of the next string; 0 when there is none.
    double nextNumber();
    // The next two strings as a point, when both exist (a single string
    // left is used up and false answered).
    bool nextPoint(QPointF *point);
    // The same, throwing SVGError ("Could not get next object.") when
    // either string is missing.
    QPointF nextPoint();

private:
    QStringList mStrings;
    qsizetype mNext = 0;
};
