#pragma once

#include "app/inspectors/KLPanelColorPick.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"
#include "app/inspectors/KLShadowViewController.h"

#include <QPointer>

#include <optional>
#include <type_traits>

// The base of the drawing tools' panels (the paint bucket, the stamp, the
// brush, the eraser and the line), on KLPropertiesPanel or, for a panel
// with a shadow editor, on KLShadowPropertiesHandler. It keeps the panel's
// outline and its colour (pickColorInto(): one entry of the dictionary,
// picked in the panel's wells), stores the settings also when they are
// empty, and loads and enables the colour and the shadow editor with the
// panel's own controls, which are all a panel adds (loadToolControls(),
// enableToolControls()). Loading the controls enables them.
template<class Base>
class KLToolPanel : public Base
{
public:
    KLPropertyOutlineView *outlineView() const { return mOutline; }
    // A colour picked in any of the panel's wells.
    void selectedColor(const platform::Color &color, int buttonType)
    {
        if (mColorPick)
            mColorPick->selectedColor(color, buttonType);
    }

protected:
    KLToolPanel(QString className, QString dictionaryName) : Base(std::move(className), std::move(dictionaryName)) {}

    // The panel's colour is the entry of the key, shown in the well of the
    // button type.
    void pickColorInto(const QString &key, int buttonType) { mColorPick.emplace(*this, key, buttonType); }
    KLPanelColorPick &colorPick() { return *mColorPick; }
    QPointer<KLPropertyOutlineView> &outline() { return mOutline; }

    virtual void loadToolControls() = 0;
    virtual void enableToolControls(bool enabled) = 0;

    void loadControls() override
    {
        loadToolControls();
        if (mColorPick)
            mColorPick->showEntry();
        if constexpr (kHasShadow)
            this->refreshShadowView();
        this->enableControls(true);
    }

    void enableControls(bool enabled) override
    {
        enableToolControls(enabled);
        if (mColorPick)
            mColorPick->enable(enabled);
        if constexpr (kHasShadow) {
            if (KLShadowViewController *shadow = this->shadowViewController())
                shadow->validateShadowControls(enabled);
        }
    }

    bool savesEmptyProperties() const override { return true; }

private:
    static constexpr bool kHasShadow = std::is_base_of_v<KLShadowPropertiesHandler, Base>;

    QPointer<KLPropertyOutlineView> mOutline;
    std::optional<KLPanelColorPick> mColorPick;
};
