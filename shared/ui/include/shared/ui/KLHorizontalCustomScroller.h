#pragma once

#include "shared/ui/KLImageScroller.h"

// The horizontal picture scroller.
class KLHorizontalCustomScroller : public KLImageScroller
{
    Q_OBJECT
public:
    explicit KLHorizontalCustomScroller(QWidget *parent = nullptr) : KLImageScroller(Qt::Horizontal, parent) {}
};
