/*
 * Builds the widgets and style sheets that give a palette its look; the widgets come back without
 * a parent, so the caller has to take them over.
 */
#include "app/inspectors/KLPaletteLook.h"

#include "shared/values/KLValue.h"

#include <QVBoxLayout>
#include <QWidget>

QWidget *KLPaletteLook::makePaletteView(const QString &name, int width)
{
    auto *palette = new QWidget;
    palette->setObjectName(name);
    palette->setFixedWidth(width);
    palette->setAttribute(Qt::WA_StyledBackground);
    // The #name selector keeps the background off child widgets.
    palette->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(name, KLValue::layoutSidebarBackgroundColor().name()));
    return palette;
}

QWidget *KLPaletteLook::makePanelHolder()
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("panelHolder"));
    // Ignoring the height hint keeps a tall panel from raising the palette's minimum height.
    holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto *panelLayout = new QVBoxLayout(holder);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    return holder;
}

QString KLPaletteLook::toolCellStyleSheet()
{
    const QColor chosen = KLValue::browserActiveStateColor();
    // A checked cell under the mouse keeps its checked colour, since of equally specific rules the
    // later one wins.
    return QStringLiteral("QToolButton { border: none; border-radius: 6px; background: transparent; }"
                          "QToolButton:hover { background: rgba(255, 255, 255, 26); }"
                          "QToolButton:checked { background: rgba(%1, %2, %3, 140); }"
                          "QToolButton:focus { border: 2px solid palette(highlight); }")
        .arg(chosen.red())
        .arg(chosen.green())
        .arg(chosen.blue());
}
