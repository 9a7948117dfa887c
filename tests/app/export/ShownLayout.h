#pragma once

#include "shared/appservices/KLMainLayout.h"

// The main window's layout as a test sets it.
class ShownLayout : public KLMainLayout
{
public:
    qint32 layout = kOrganizerLayout;
    bool cropping = false;
    qint32 activeLayout() const override { return layout; }
    bool isInCropMode() const override { return cropping; }
    void setEnabledToolbar(bool) override {}
    void validateToolbar() override {}
    bool hasAttachedSheet() const override { return false; }
};
