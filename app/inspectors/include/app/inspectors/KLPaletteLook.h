#pragma once

#include <QString>

class QWidget;

// What the editors' side palettes look like whatever the desktop's palette:
// the side bar's colour, and light tool pictures on flat cells, the chosen
// one on the accent colour.
namespace KLPaletteLook {
// A palette's root view of that name and width on the side bar's colour.
QWidget *makePaletteView(const QString &name, int width);
// The holder of a palette's property panel, laid out in a column: it takes
// the height the tabs and the tools leave, and a panel taller than that is
// cut off at the bottom instead of pushing them together.
QWidget *makePanelHolder();
// The style sheet of a view holding tool buttons.
QString toolCellStyleSheet();
} // namespace KLPaletteLook
