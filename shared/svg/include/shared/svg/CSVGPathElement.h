#pragma once

#include "shared/svg/CSVGElement.h"

#include <QList>
#include <QStringList>

// "path": the path data of "d".
class CSVGPathElement : public CSVGElement
{
public:
    // The elements of "d" in groups, each opened by a command letter and
    // holding the numbers that follow it; numbers before the first letter
    // are dropped.
    QList<QStringList> commandGroups() const;

    void render(CSVGRenderer &renderer) override;
};
