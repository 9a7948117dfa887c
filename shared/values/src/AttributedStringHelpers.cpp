/*
 * Turns HTML into an attributed string in the product's look. The platform layer parses the HTML,
 * then the text is rebuilt run by run, with defaultParaStyle() supplying the paragraph style and
 * the product font replacing any font that is not bold.
 */
#include "shared/values/AttributedStringHelpers.h"

#include "platform/graphics/FontNames.h"
#include "platform/graphics/TextLayout.h"

namespace {

const QString kProductTextFontName = QStringLiteral("Kanit-Regular");
constexpr qreal kProductTextFontSize = 14.0;

} // namespace

platform::ParagraphStyle defaultParaStyle(const QFont &font, platform::TextAlignment alignment)
{
    Q_UNUSED(font);
    platform::ParagraphStyle style;
    style.alignment = alignment;
    style.lineBreakMode = platform::LineBreakMode::WordWrapping;
    style.lineSpacing = 0.0;
    style.paragraphSpacing = 6.0;
    return style;
}

std::optional<platform::AttributedString> getAttributedString(const QByteArray &html,
                                                              platform::TextAlignment alignment)
{
    std::optional<platform::AttributedString> text = platform::TextLayout::attributedStringFromHtml(html);
    // A failed parse, an empty text or a first character without a font is handed back as parsed,
    // so the alignment is not applied to it.
    if (!text || text->isEmpty() || !text->attributesAt(0).font)
        return text;

    const QFont productFont = platform::fontWithName(kProductTextFontName, kProductTextFontSize);
    platform::AttributedString styled;
    for (const platform::AttributedString::Run &run : text->runs()) {
        platform::TextAttributes attributes = run.attributes;
        attributes.paragraphStyle = defaultParaStyle(productFont, alignment);
        // Bold runs keep their parsed font, size included, so emphasis survives; attributes other
        // than font and paragraph style carry over from the run.
        if (!(attributes.font && attributes.font->bold()))
            attributes.font = productFont;
        styled.append(platform::AttributedString(text->string().mid(run.range.location, run.range.length),
                                                 attributes));
    }
    return styled;
}
