#pragma once

#include "shared/interaction/KLAnnotationSelectionHandler.h"

// The selection handler of the web-capture selection that tracks the page
// element under the pointer: every mouse move also reaches the delegate as
// a hit of nothing.
class KLSystemObjectAnnotationSelectionHandler : public KLAnnotationSelectionHandler
{
public:
    void mouseMoved(const platform::Event &event) override;
};
