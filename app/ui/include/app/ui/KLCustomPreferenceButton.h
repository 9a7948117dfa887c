#pragma once

#include "platform/ui/Button.h"

// The desktop's own button, as a kind of its own for the preference screens.
class KLCustomPreferenceButton : public platform::Button
{
    Q_OBJECT
public:
    using Button::Button;
};
