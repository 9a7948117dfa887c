/*
 * Creates an object for each annotation element and lets it read itself, while the observer
 * reports what is to be kept into mAnnotations.
 */
#include "shared/annotations/KLAnnotationReader.h"

#include "shared/annotations/KLAnnotationKeys.h"

KLAnnotationReader::KLAnnotationReader(QString version, std::shared_ptr<KLUndoManager> undoManager)
    : mVersion(std::move(version)),
      mUndoManager(std::move(undoManager)),
      mObserver([this](const std::shared_ptr<KLDrawableObject> &annotation) {
          if (annotation)
              mAnnotations.append(annotation);
      })
{
}

QList<std::shared_ptr<KLDrawableObject>> KLAnnotationReader::annotations()
{
    // The last annotation may still be open, with no later element to end it, and would be absent
    // from the list.
    mObserver.finishReading();
    return mAnnotations;
}

void KLAnnotationReader::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                               const platform::XmlAttributes &attributes)
{
    if (elementName != kAnnotationElement)
        return;
    std::shared_ptr<KLDrawableObject> object = KLDrawableObject::objectForAnnotationElement(attributes);
    object->setCurrentUndoManager(mUndoManager);
    object->setXMLVersionNumber(mVersion);
    object->startParsing(parser, this);
    // Has to follow startParsing(): the observer checks at once whether the object has taken the
    // parser.
    mObserver.annotationStarted(parser, object, attributes, this);
}
