/*
 * Builds colour swatches and lets them share one QColorDialog for the whole process. A click on a
 * preset reports its colour at once through didChangeColor, while a click on a well or on the
 * round custom button goes to openColorPanel, which makes this controller the panel's client.
 * Later changes in the panel are stored in mColors, drawn by showColor and passed to the delegate.
 * mColors and mButtons share the button type as key, so a colour stored before its button exists
 * is drawn when the button is made.
 */
#include "app/inspectors/KLCustomColorWellController.h"

#include <QColorDialog>
#include <QToolButton>
#include <QWidget>

namespace {

// Who receives the shared panel's changes. The QPointer turns null when the controller is
// destroyed, so a panel that is still open then changes nothing.
struct ColorPanelClient
{
    QPointer<KLCustomColorWellController> controller;
    int buttonType = 0;
};

ColorPanelClient &panelClient()
{
    static ColorPanelClient client;
    return client;
}

constexpr int kPickerWidth = 170;
constexpr int kPickerRowHeight = 30;
constexpr int kColorsPerRow = 4;
constexpr int kDefaultSwatchSide = 20;
constexpr int kCustomButtonSide = 40;

// The swatch's look: the colour over a light frame; a crossed frame for none.
// The picker's custom button is round.
QString swatchStyle(const std::optional<platform::Color> &color, int radius)
{
    const QString fill = color ? color->toQColor().name(QColor::HexArgb) : QStringLiteral("transparent");
    return QStringLiteral("QToolButton { background: %1; border: 1px solid #9a9a9a; border-radius: %2px; }"
                          "QToolButton:disabled { border-color: #d0d0d0; }")
        .arg(fill)
        .arg(radius);
}

} // namespace

KLCustomColorWellController::KLCustomColorWellController(KLCustomColorWellControllerDelegate *delegate,
                                                         QList<platform::Color> defaultColors)
    : mDelegate(delegate), mDefaultColors(std::move(defaultColors))
{
}

KLCustomColorWellController::~KLCustomColorWellController() = default;

QColorDialog &KLCustomColorWellController::sharedColorPanel()
{
    // The lambda runs on the first call only, so there is one dialog and one connection. The slot
    // looks the client up at each signal instead of capturing a controller, which lets
    // openColorPanel redirect the panel without reconnecting.
    static QColorDialog *panel = [] {
        auto *dialog = new QColorDialog();
        dialog->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
        dialog->setWindowTitle(QStringLiteral("Colors"));
        QObject::connect(dialog, &QColorDialog::currentColorChanged, [](const QColor &color) {
            ColorPanelClient &client = panelClient();
            const std::optional<platform::Color> picked = platform::Color::fromQColor(color);
            if (!client.controller || !picked)
                return;
            // Stored and drawn before the delegate hears of it, so a delegate that calls back into
            // this controller finds the new colour in place.
            client.controller->mColors.insert(client.buttonType, picked);
            client.controller->showColor(client.buttonType);
            if (client.controller->mDelegate)
                client.controller->mDelegate->selectedColor(*picked, client.buttonType);
        });
        return dialog;
    }();
    return *panel;
}

KLCustomColorWellController *KLCustomColorWellController::colorPanelClient()
{
    return panelClient().controller.data();
}

QWidget *KLCustomColorWellController::getViewforButtonType(int buttonType)
{
    // The holder has no parent, so the caller has to place it. The 16 pixel swatch leaves a margin
    // of 2 on each side of the 20 pixel square.
    auto *holder = new QWidget;
    holder->setFixedSize(20, 20);
    QToolButton *button = makeSwatch(holder, QRect(2, 2, 16, 16), std::nullopt);
    button->setObjectName(QStringLiteral("colorWell%1").arg(buttonType));
    QObject::connect(button, &QToolButton::clicked, this, [this, buttonType] { openColorPanel(buttonType); });
    // Registered before showColor, which finds the button through this map. A second view for the
    // same type takes over the entry, and only the newer button is redrawn from then on.
    mButtons.insert(buttonType, button);
    showColor(buttonType);
    return holder;
}

QWidget *KLCustomColorWellController::getColorPickerView()
{
    // Rounds up to whole rows: 5 colours give (5 + 3) / 4 = 2 rows. No colours give 0 rows, and
    // the height falls back to the 55 pixels the custom button needs.
    const int rows = int((mDefaultColors.size() + kColorsPerRow - 1) / kColorsPerRow);
    auto *picker = new QWidget;
    picker->setObjectName(QStringLiteral("colorPicker"));
    picker->setFixedSize(kPickerWidth, qMax(kPickerRowHeight * rows, kCustomButtonSide + 15));
    for (qsizetype index = 0; index < mDefaultColors.size(); ++index) {
        const int row = int(index / kColorsPerRow);
        const int column = int(index % kColorsPerRow);
        const platform::Color color = mDefaultColors.at(index);
        // Presets start at x 50, right of the custom button. Index 5 is row 1, column 1, so it
        // lands at (80, 40); the last column ends at 160, inside the picker's 170.
        QToolButton *swatch = makeSwatch(
            picker, QRect(50 + 30 * column, 10 + kPickerRowHeight * row, kDefaultSwatchSide, kDefaultSwatchSide), color);
        swatch->setObjectName(QStringLiteral("defaultColor%1").arg(index));
        QObject::connect(swatch, &QToolButton::clicked, this, [this, color] { didChangeColor(color); });
    }
    QToolButton *custom = makeSwatch(picker, QRect(0, 15, kCustomButtonSide, kCustomButtonSide), std::nullopt);
    custom->setObjectName(QStringLiteral("colorWell%1").arg(kCustomColorButton));
    QObject::connect(custom, &QToolButton::clicked, this, [this] { openColorPanel(kCustomColorButton); });
    mButtons.insert(kCustomColorButton, custom);
    // Has to be set before showColor, which draws the custom button round only when the picker
    // exists.
    mColorPickerView = picker;
    showColor(kCustomColorButton);
    return picker;
}

QToolButton *KLCustomColorWellController::makeSwatch(QWidget *parent, const QRect &frame,
                                                     const std::optional<platform::Color> &color)
{
    auto *swatch = new QToolButton(parent);
    swatch->setGeometry(frame);
    swatch->setStyleSheet(swatchStyle(color, 2));
    return swatch;
}

void KLCustomColorWellController::didChangeColor(const platform::Color &color)
{
    // The delegate is told first, so updateSelectedColor reads the opacity as it stands after the
    // delegate has handled the colour.
    if (mDelegate)
        mDelegate->selectedColor(color, kCustomColorButton);
    updateSelectedColor(color, kCustomColorButton);
}

void KLCustomColorWellController::openColorPanel(int buttonType)
{
    QColorDialog &panel = sharedColorPanel();
    // The client is cleared while the stored colour is loaded, because setCurrentColor can emit
    // currentColorChanged. Otherwise opening the panel would count as a pick by the user.
    panelClient() = { nullptr, buttonType };
    // A copy: the alpha set here reaches the panel but not mColors. A button without a colour
    // leaves the panel on the colour it last had.
    if (std::optional<platform::Color> color = mColors.value(buttonType)) {
        if (mOpacityDefined && mDelegate && mDelegate->getMaximumOpacity() > 0.0)
            color->alpha = mDelegate->getCurrentOpacity() / mDelegate->getMaximumOpacity();
        panel.setCurrentColor(color->toQColor());
    }
    panelClient().controller = this;
    panel.show();
    panel.raise();
}

void KLCustomColorWellController::updateSelectedColor(const std::optional<platform::Color> &color, int buttonType)
{
    std::optional<platform::Color> shown = color;
    if (shown && buttonType == kCustomColorButton && mOpacityDefined && mDelegate)
        shown->alpha = mDelegate->getCurrentOpacity();
    mColors.insert(buttonType, shown);
    showColor(buttonType);
}

void KLCustomColorWellController::validateColorControls(bool enabled, int buttonType)
{
    // Once the picker exists, its presets and custom button are switched together as its direct
    // children. Before that the type is looked up like any other single button.
    if (buttonType == kCustomColorButton && mColorPickerView) {
        for (QWidget *control : mColorPickerView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            control->setEnabled(enabled);
        return;
    }
    if (QToolButton *button = mButtons.value(buttonType))
        button->setEnabled(enabled);
}

void KLCustomColorWellController::showColor(int buttonType)
{
    const int radius = buttonType == kCustomColorButton && mColorPickerView ? kCustomButtonSide / 2 : 2;
    if (QToolButton *button = mButtons.value(buttonType))
        button->setStyleSheet(swatchStyle(mColors.value(buttonType), radius));
}
