#pragma once

#include "shared/appservices/KLService.h"

class QWidget;

// The tutorial running over the main window, registered under
// kAppTutorialService while it runs: the main window hands the keyboard to
// its overlay instead of the layout's key view.
class KLTutorialService : public KLService
{
public:
    virtual QWidget *keyView() const = 0;
};
