#pragma once

#include "platform/ui/Button.h"

// The arrow buttons of a paged view: only their picture, without a border,
// unchanged while pressed and dimmed while disabled.
class QFNavigationControl : public platform::Button
{
    Q_OBJECT
public:
    explicit QFNavigationControl(QWidget *parent = nullptr);
};
