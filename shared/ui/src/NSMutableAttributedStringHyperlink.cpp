#include "shared/ui/NSMutableAttributedStringHyperlink.h"

#include "platform/ui/SystemColors.h"

void NSMutableAttributedStringHyperlink::addHyperLink(platform::AttributedString &text, const HyperLink &link)
{
    platform::TextAttributes attributes;
    attributes.link = link.urlString();
    // The palette's blue of links, which reads on its window ground.
    attributes.foregroundColor = platform::SystemColors::systemBlueColor();
    attributes.underlineStyle = 1;
    text.addAttributes(attributes, link.range());
}
