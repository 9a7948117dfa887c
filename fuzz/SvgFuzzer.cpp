// SVG artwork: any document is recorded and drawn, or refused, within bounds.
#include "FuzzSupport.h"

#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGImage.h"
#include "shared/svg/NSBezierPathSVGExtensions.h"

#include "platform/graphics/BitmapContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto document = CSVGDocument::documentWithData(fuzz::bytes(data, size));
    if (!document)
        return 0;
    // The path is thrown away: the call is here so that path conversion runs on each document that
    // parses, including one the image step then refuses.
    NSBezierPathSVGExtensions::bezierPathWithSVGDocument(*document);
    const std::unique_ptr<CSVGImage> image = CSVGImage::imageWithDocument(*document);
    if (!image)
        return 0;
    auto bitmap = platform::BitmapContext::create(QSize(32, 32), platform::BitmapFormat::PremultipliedARGB32);
    // Named, so it lasts until the return; an unnamed temporary would be destroyed before
    // drawInRect runs.
    const platform::GraphicsContext::Scope scope(*bitmap);
    image->drawInRect(QRectF(0, 0, 32, 32));
    return 0;
}
