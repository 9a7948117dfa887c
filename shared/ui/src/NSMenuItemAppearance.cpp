/*
 * Builds menu item text as an attributed string from the application's font at 11 points and the
 * system's control text colour.
 */
#include "shared/ui/NSMenuItemAppearance.h"

#include "shared/ui/KLTitleAttributes.h"

#include "platform/ui/SystemColors.h"

#include <QApplication>

platform::AttributedString NSMenuItemAppearance::attributedStringValue(const QString &string)
{
    QFont font = QApplication::font();
    font.setPointSizeF(11);
    return KLTitleAttributes::title(string, font, platform::SystemColors::controlTextColor());
}
