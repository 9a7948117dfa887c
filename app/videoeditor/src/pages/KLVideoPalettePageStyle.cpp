/*
 * Gives a page the sidebar background, white text and grey disabled text. The colours are set
 * twice, as a palette on the page and as style sheet rules for the labels and check boxes in it.
 */
#include "app/videoeditor/pages/KLVideoPalettePageStyle.h"

#include "shared/values/KLValue.h"

#include <QPalette>
#include <QWidget>

void KLVideoPalettePageStyle::apply(QWidget &page)
{
    QPalette palette = page.palette();
    const QColor background = KLValue::layoutSidebarBackgroundColor();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::WindowText, Qt::white);
        // darker(140) divides the brightness by 1.4, and lighter(150) below multiplies it by 1.5,
        // so both shades follow the sidebar colour.
        palette.setColor(group, QPalette::Base, background.darker(140));
        palette.setColor(group, QPalette::Text, Qt::white);
        palette.setColor(group, QPalette::Button, background.lighter(150));
        palette.setColor(group, QPalette::ButtonText, Qt::white);
    }
    // The fraction is 95 of 255, so name() puts #5f5f5f into the style sheet below.
    const QColor disabled = QColor::fromRgbF(0.37254901960784315F, 0.37254901960784315F, 0.37254901960784315F);
    palette.setColor(QPalette::Disabled, QPalette::Window, background);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Button, background.lighter(120));
    page.setPalette(palette);
    // A child widget does not paint its Window colour by itself; without this the background set
    // above would not show.
    page.setAutoFillBackground(true);
    // Inside a palette drawn with a style sheet the controls do not inherit
    // the page's palette: their texts take the colours from rules of the page's own.
    page.setStyleSheet(
        QStringLiteral("QLabel, QCheckBox { color: white; } QLabel:disabled, QCheckBox:disabled { color: %1; }").arg(disabled.name()));
}
