#pragma once

class QWidget;

// The palette's pages are dark in light and dark desktops alike: the
// sidebar's grey behind white text, and fields a shade darker.
namespace KLVideoPalettePageStyle {

void apply(QWidget &page);

} // namespace KLVideoPalettePageStyle
