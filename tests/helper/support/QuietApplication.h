#pragma once

#include "shared/appservices/KLAppInstance.h"

namespace helpertest {

// An application object that answers nothing but its modal state (none).
class QuietApplication : public KLAppInstance
{
public:
    void setEnabled(bool) override {}
    void setEnabledToolbar(bool) override {}
    void activateIgnoringOtherApps() override {}
    bool hasModalWindow() const override { return false; }
    bool hasAttachedSheet() const override { return false; }
};

} // namespace helpertest
