#include "shared/interaction/KLCopyrightTextCreator.h"

#include "shared/annotations/KLCopyrightTextObject.h"
#include "shared/interaction/KLAnnotationCreatorDataSource.h"

std::shared_ptr<KLTextObject> KLCopyrightTextCreator::getTextObj() const
{
    auto text = std::make_shared<KLCopyrightTextObject>();
    if (const auto source = creatorDatasource())
        text->initWithLayer(source->layerForKey(kAnnotationLayer), source->layerForKey(kSelectionLayer));
    text->setCopyrightToolType(KLCopyrightTextObject::kTextCopyright);
    return text;
}
