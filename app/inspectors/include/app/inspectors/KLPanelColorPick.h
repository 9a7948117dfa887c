#pragma once

#include "app/inspectors/KLCustomColorWellController.h"

#include <QList>
#include <QString>

class KLPropertiesPanel;
class QPoint;
class QWidget;

// A panel's colour that is one entry of its dictionary: the panel's colour
// wells, every colour picked in any of them written to that entry, and the
// well of one button type showing what the entry holds.
class KLPanelColorPick : public KLCustomColorWellControllerDelegate
{
public:
    KLPanelColorPick(KLPropertiesPanel &panel, QString key, int buttonType, QList<platform::Color> defaultColors = {});

    void selectedColor(const platform::Color &color, int buttonType) override;
    // A new well of the button type, placed at the point of the parent.
    QWidget *makeWell(QWidget *parent, const QPoint &at);
    // The well shows the entry's colour.
    void showEntry();
    void enable(bool enabled);
    KLCustomColorWellController &controller() { return mController; }

private:
    KLPropertiesPanel &mPanel;
    QString mKey;
    int mButtonType;
    KLCustomColorWellController mController;
};
