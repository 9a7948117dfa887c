#include "shared/annotations/KLAnnotationReader.h"

#include "shared/annotations/KLAnnotationKeys.h"

KLAnnotationReader::KLAnnotationReader(QString version, std::shared_ptr<KLUndoManager> undoManager)
    : mVersion(std::move(version)), mUndoManager(std::move(undoManager))
{
}

void KLAnnotationReader::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                               const platform::XmlAttributes &attributes)
{
    if (elementName != kAnnotationElement)
        return;
    std::shared_ptr<KLDrawableObject> object = KLDrawableObject::objectForAnnotationElement(attributes);
    object->setCurrentUndoManager(mUndoManager);
    object->setXMLVersionNumber(mVersion);
    mAnnotations.append(object);
    object->startParsing(parser, this);
}
