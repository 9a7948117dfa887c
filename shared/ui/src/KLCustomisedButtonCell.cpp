/*
 * Draws a button title in the system's control text colour, at full strength when enabled and with
 * an alpha of 0.8 when disabled. The callback replaces the colour and the paragraph style and
 * leaves the other attributes alone.
 */
#include "shared/ui/KLCustomisedButtonCell.h"

#include "shared/ui/KLTitleAttributes.h"

#include "platform/ui/Button.h"
#include "platform/ui/SystemColors.h"

QRectF KLCustomisedButtonCell::drawTitle(const platform::AttributedString &title, const QRectF &frame,
                                         platform::Button &button)
{
    const bool enabled = button.isEnabled();
    const platform::AttributedString shown
        = KLTitleAttributes::withFirstAttributes(title, [&](platform::TextAttributes &attributes) {
              const QColor text = platform::SystemColors::controlTextColor();
              attributes.foregroundColor = enabled ? text : platform::SystemColors::withAlphaComponent(text, 0.8);
              // The style starts out new, so nothing from the title's former paragraph style is
              // kept. A title too long for the frame ends in an ellipsis.
              platform::ParagraphStyle style;
              style.alignment = button.alignment();
              style.lineBreakMode = platform::LineBreakMode::TruncatingTail;
              attributes.paragraphStyle = style;
          });
    return drawPlainTitle(shown, frame);
}
