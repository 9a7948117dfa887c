/*
 * Fixes the base scroller's orientation to vertical at construction and adds no other behaviour.
 */
#pragma once

#include "shared/ui/KLImageScroller.h"

// The vertical picture scroller.
class KLVerticalCustomScroller : public KLImageScroller
{
    Q_OBJECT
public:
    explicit KLVerticalCustomScroller(QWidget *parent = nullptr) : KLImageScroller(Qt::Vertical, parent) {}
};
