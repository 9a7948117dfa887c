#pragma once

#include "shared/ui/KLArtworkButton.h"

// The arrow buttons of a paged view.
class QFNavigationControl : public KLArtworkButton
{
    Q_OBJECT
public:
    using KLArtworkButton::KLArtworkButton;
};
