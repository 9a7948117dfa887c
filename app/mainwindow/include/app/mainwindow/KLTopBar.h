#pragma once

#include <QString>

class QWidget;

// The top bar above the layouts, as the main window installs and tells it.
// Only the view is required.
class KLTopBar
{
public:
    virtual ~KLTopBar() = default;

    virtual QWidget *topBarView() = 0;
    virtual void validateToolbar() {}
    virtual void setEnableToolbar(bool enabled) { static_cast<void>(enabled); }
    // The edit switch's picture follows the tool side bar (hidden or shown).
    virtual void setImageForEditView(bool palletteHidden) { static_cast<void>(palletteHidden); }
    // "Info_Active" while the information panel is shown, "Info_Normal" otherwise.
    virtual void setImageForInfo(const QString &imageName) { static_cast<void>(imageName); }
    virtual void setDisabledImage() {}
    virtual void setEnabledImage() {}
};
