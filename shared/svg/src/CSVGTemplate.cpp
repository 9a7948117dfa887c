/*
 * Builds templates from a document or a file and recolours them by walking the tree of recorded
 * render objects.
 */
#include "shared/svg/CSVGTemplate.h"

#include "shared/svg/CSVGStyle.h"

namespace {

void SetColorOfRenderes(CRenderObject &object, const QColor &color)
{
    // An object without a fill keeps its style untouched, so shapes drawn by stroke alone do not
    // become filled.
    if (const std::shared_ptr<CSVGStyle> &style = object.style(); style && style->fill()) {
        style->setFill(color);
        // The colour's alpha replaces the style's opacity rather than multiplying it: with alpha
        // 0.5, an object of opacity 0.8 ends at 0.5.
        style->setOpacity(static_cast<float>(color.alphaF()));
    }
    // Children are visited whether or not the collection itself has a fill.
    if (auto *collection = dynamic_cast<CRenderCollection *>(&object))
        for (const std::unique_ptr<CRenderObject> &child : collection->renderObjects())
            SetColorOfRenderes(*child, color);
}

} // namespace

std::unique_ptr<CSVGTemplate> CSVGTemplate::templateWithDocument(std::shared_ptr<CSVGDocument> document,
                                                                 const QString &identifier)
{
    return make<CSVGTemplate>(std::move(document), identifier);
}

std::unique_ptr<CSVGTemplate> CSVGTemplate::templateWithContentsOfFile(const QString &path,
                                                                       const QString &identifier)
{
    return make<CSVGTemplate>(documentFromFile(path), identifier);
}

std::unique_ptr<CSVGTemplate> CSVGTemplate::copy() const
{
    return std::unique_ptr<CSVGTemplate>(new CSVGTemplate(*this));
}

void CSVGTemplate::setColor(const QColor &color)
{
    SetColorOfRenderes(recording().rootRenderObject(), color.toRgb());
}
