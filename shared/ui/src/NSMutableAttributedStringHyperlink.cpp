#include "shared/ui/NSMutableAttributedStringHyperlink.h"

void NSMutableAttributedStringHyperlink::addHyperLink(platform::AttributedString &text, const HyperLink &link)
{
    platform::TextAttributes attributes;
    attributes.link = link.urlString();
    attributes.foregroundColor = QColor(Qt::blue);
    attributes.underlineStyle = 1;
    text.addAttributes(attributes, link.range());
}
