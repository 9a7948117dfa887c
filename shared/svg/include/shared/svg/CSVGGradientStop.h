#pragma once

#include <QColor>

// One colour stop of a gradient as its element describes it.
struct CSVGGradientStop
{
    QColor color;
    double offset = 0.0;

    bool operator==(const CSVGGradientStop &other) const = default;
};
