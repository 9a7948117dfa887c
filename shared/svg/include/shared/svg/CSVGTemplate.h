#pragma once

#include "shared/svg/CSVGImage.h"

#include <QColor>

// An artwork image whose fill colours can be replaced. Recolour copies: a
// template that was not copied shares its styles with its document.
class CSVGTemplate : public CSVGImage
{
public:
    static std::unique_ptr<CSVGTemplate> templateWithDocument(std::shared_ptr<CSVGDocument> document,
                                                              const QString &identifier = {});
    static std::unique_ptr<CSVGTemplate> templateWithContentsOfFile(const QString &path,
                                                                    const QString &identifier = {});

    std::unique_ptr<CSVGTemplate> copy() const;

    // Every filled shape takes color as its fill and color's alpha as its
    // opacity; unfilled shapes stay unfilled, strokes keep their colours,
    // and shapes filled by a gradient keep it but take the new opacity.
    void setColor(const QColor &color);

private:
    friend class CSVGImage;
    CSVGTemplate() = default;
    CSVGTemplate(const CSVGTemplate &other) = default;
};
