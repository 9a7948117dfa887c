/*
 * Ties one colour well to one entry of a panel: a picked colour comes back from the controller
 * through selectedColor() and is written under mKey, and showEntry() carries the stored value the
 * other way.
 */
#include "app/inspectors/KLPanelColorPick.h"

#include "app/inspectors/KLPropertiesPanel.h"

#include "shared/annotations/KLPropertyValues.h"

#include <QWidget>

KLPanelColorPick::KLPanelColorPick(KLPropertiesPanel &panel, QString key, int buttonType,
                                   QList<platform::Color> defaultColors)
    : mPanel(panel), mKey(std::move(key)), mButtonType(buttonType), mController(this, std::move(defaultColors))
{
}

void KLPanelColorPick::selectedColor(const platform::Color &color, int)
{
    mPanel.setValue(mKey, KLPropertyValues::colourVariant(color));
}

QWidget *KLPanelColorPick::makeWell(QWidget *parent, const QPoint &at)
{
    // The controller supplies the well for this button type, and setParent() puts it under the
    // given parent.
    QWidget *well = mController.getViewforButtonType(mButtonType);
    well->setParent(parent);
    well->move(at);
    return well;
}

void KLPanelColorPick::showEntry()
{
    mController.updateSelectedColor(KLPropertyValues::colour(mPanel.value(mKey)), mButtonType);
}

void KLPanelColorPick::enable(bool enabled)
{
    mController.validateColorControls(enabled, mButtonType);
}
