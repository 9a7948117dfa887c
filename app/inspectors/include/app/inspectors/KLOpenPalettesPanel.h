#pragma once

#include <memory>

// The one panel of a kind (the panel of multiple selections) for the palettes
// that are open at once: made for the first, gone with the last, so that its
// views never outlive the application.
template<typename Panel>
class KLOpenPalettesPanel
{
public:
    std::shared_ptr<Panel> panel()
    {
        std::shared_ptr<Panel> held = mPanel.lock();
        if (!held) {
            held = std::make_shared<Panel>();
            mPanel = held;
        }
        return held;
    }

private:
    std::weak_ptr<Panel> mPanel;
};
