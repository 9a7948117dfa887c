#pragma once

#include "app/imageeditor/KLAnnotationInsertAction.h"

class KLImageDocument;

// Paste: the image files the library copied, as pictures cascading from the
// canvas centre, and the copied annotations, each paste one cascade step
// further than the one before (the pasteboard keeps them).
class KLAnnotationPasteAction : public KLAnnotationInsertAction
{
public:
    bool shouldEnable() const override;
    void executeAction() override;

protected:
    void prepareCopy(const KLDrawableObject &source, const std::shared_ptr<KLDrawableObject> &copy) const override;

private:
    void pasteImages(const QStringList &paths, int step) const;
    std::shared_ptr<KLImageDocument> activeImageDocument() const;
};
