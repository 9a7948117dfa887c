#include "app/inspectors/KLCustomColorWellController.h"

#include <QColorDialog>
#include <QToolButton>
#include <QWidget>

namespace {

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

// The swatch's look: the colour over a light frame; a crossed frame for none.
QString swatchStyle(const std::optional<platform::Color> &color)
{
    const QString fill = color ? color->toQColor().name(QColor::HexArgb) : QStringLiteral("transparent");
    return QStringLiteral("QToolButton { background: %1; border: 1px solid #9a9a9a; border-radius: 2px; }"
                          "QToolButton:disabled { border-color: #d0d0d0; }")
        .arg(fill);
}

} // namespace

KLCustomColorWellController::KLCustomColorWellController(KLCustomColorWellControllerDelegate *delegate)
    : mDelegate(delegate)
{
}

KLCustomColorWellController::~KLCustomColorWellController() = default;

QColorDialog &KLCustomColorWellController::sharedColorPanel()
{
    static QColorDialog *panel = [] {
        auto *dialog = new QColorDialog();
        dialog->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
        dialog->setWindowTitle(QStringLiteral("Colors"));
        QObject::connect(dialog, &QColorDialog::currentColorChanged, [](const QColor &color) {
            ColorPanelClient &client = panelClient();
            const std::optional<platform::Color> picked = platform::Color::fromQColor(color);
            if (!client.controller || !picked)
                return;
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
    auto *holder = new QWidget;
    holder->setFixedSize(20, 20);
    auto *button = new QToolButton(holder);
    button->setGeometry(2, 2, 16, 16);
    button->setObjectName(QStringLiteral("colorWell%1").arg(buttonType));
    QObject::connect(button, &QToolButton::clicked, this, [this, buttonType] { openColorPanel(buttonType); });
    mButtons.insert(buttonType, button);
    showColor(buttonType);
    return holder;
}

void KLCustomColorWellController::openColorPanel(int buttonType)
{
    QColorDialog &panel = sharedColorPanel();
    panelClient() = { nullptr, buttonType };
    if (const std::optional<platform::Color> color = mColors.value(buttonType))
        panel.setCurrentColor(color->toQColor());
    panelClient().controller = this;
    panel.show();
    panel.raise();
}

void KLCustomColorWellController::updateSelectedColor(const std::optional<platform::Color> &color, int buttonType)
{
    mColors.insert(buttonType, color);
    showColor(buttonType);
}

void KLCustomColorWellController::validateColorControls(bool enabled, int buttonType)
{
    if (QToolButton *button = mButtons.value(buttonType))
        button->setEnabled(enabled);
}

void KLCustomColorWellController::showColor(int buttonType)
{
    if (QToolButton *button = mButtons.value(buttonType))
        button->setStyleSheet(swatchStyle(mColors.value(buttonType)));
}
