#pragma once

#include "platform/graphics/Color.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QToolButton>

#include <optional>

class QColorDialog;
class QWidget;

// Receives the colours the user picks in a panel's colour wells.
class KLCustomColorWellControllerDelegate
{
public:
    virtual ~KLCustomColorWellControllerDelegate() = default;
    virtual void selectedColor(const platform::Color &color, int buttonType) = 0;
    // A panel whose colours' opacity runs from 0 to a maximum of its own
    // answers both; the colour panel then shows that range as 0 to 1.
    virtual double getCurrentOpacity() const { return 1.0; }
    virtual double getMaximumOpacity() const { return 1.0; }
};

// The colour wells of one panel, one swatch per button type: 0 the stroke
// (or the panel's main colour), 1 the solid fill, 2 and 3 the gradient's
// colours, 4 the shadow, 5 a background, 6 a badge's fill, 7 the custom
// colour of the picker view. A click on a swatch hands the program's one
// colour panel (a non-modal colour dialog with alpha) to that swatch: every
// colour chosen in it goes to the delegate with the swatch's type, until
// another swatch takes the panel.
//
// Panels with a palette of their own show the picker view instead: their
// default colours in rows of four and a large custom-colour button. A click
// on a default colour reports it with type 7 and shows it on that button.
class KLCustomColorWellController : public QObject
{
public:
    static constexpr int kCustomColorButton = 7;

    explicit KLCustomColorWellController(KLCustomColorWellControllerDelegate *delegate,
                                         QList<platform::Color> defaultColors = {});
    ~KLCustomColorWellController() override;

    // A new 20 × 20 view with the 16 × 16 swatch of the type at (2, 2).
    QWidget *getViewforButtonType(int buttonType);
    // A new picker view, 170 wide and 30 high per row of default colours,
    // the custom button (type 7) on its left; it replaces the one made
    // before as the picker the controller shows and enables.
    QWidget *getColorPickerView();
    const QList<platform::Color> &defaultColors() const { return mDefaultColors; }
    // A palette colour of components from 0 to 255, opaque.
    static platform::Color paletteColor(int red, int green, int blue)
    {
        return platform::Color { red / 255.0, green / 255.0, blue / 255.0, 1.0 };
    }
    void updateSelectedColor(const std::optional<platform::Color> &color, int buttonType);
    void validateColorControls(bool enabled, int buttonType);
    QToolButton *buttonForType(int buttonType) const { return mButtons.value(buttonType); }
    // The delegate manages the opacity of picked colours: the custom button
    // shows its current opacity, the colour panel opens on the current
    // opacity divided by the maximum.
    void setOpacityDefined(bool defined) { mOpacityDefined = defined; }
    std::optional<platform::Color> colorForType(int buttonType) const { return mColors.value(buttonType); }

    // The one colour panel of the program, made on first use.
    static QColorDialog &sharedColorPanel();
    // The controller and type the panel serves now; null when none.
    static KLCustomColorWellController *colorPanelClient();
    // Hands the panel to the swatch of the type and shows it.
    void openColorPanel(int buttonType);

private:
    void showColor(int buttonType);
    QToolButton *makeSwatch(QWidget *parent, const QRect &frame, const std::optional<platform::Color> &color);
    void didChangeColor(const platform::Color &color);

    KLCustomColorWellControllerDelegate *mDelegate;
    QList<platform::Color> mDefaultColors;
    QPointer<QWidget> mColorPickerView;
    bool mOpacityDefined = false;
    QHash<int, QPointer<QToolButton>> mButtons;
    QHash<int, std::optional<platform::Color>> mColors;
};
