#pragma once

#include "shared/svg/CSVGElement.h"

// "use": draws the element its XLink "href" ("#id") names, with that
// element's own transform and style on top of the use element's; "x", "y",
// "width" and "height" are not read. A use met again while its own target
// is being drawn (a use inside what it refers to) draws nothing, so a
// reference cycle ends; so does a use drawn where elements, counted through
// the targets of uses, already nest XMLDocument::kMaximumDepth deep
// (logged), so a chain of uses ends too.
class CSVGUseElement : public CSVGElement
{
public:
    static inline const QString kXLinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");

    void render(CSVGRenderer &renderer) override;

private:
    bool mRendering = false;
};
