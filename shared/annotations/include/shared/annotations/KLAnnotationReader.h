#pragma once

#include "shared/annotations/KLAnnotationElementObserver.h"
#include "shared/annotations/KLDrawableObject.h"

#include "platform/foundation/XmlParser.h"

#include <QList>

#include <memory>

class KLUndoManager;

// Reads the "Annotation" elements of a document's annotation list: each
// becomes the object its "ClassName" names (objectForAnnotationElement),
// given the undo manager and the file's version and handed the parser, which
// it gives back to the reader at the end of its element; what is kept of
// each is KLAnnotationElementObserver's decision. A document reads with it,
// or makes the same calls itself where it does more per object.
class KLAnnotationReader : public platform::XmlParserDelegate
{
public:
    explicit KLAnnotationReader(QString version, std::shared_ptr<KLUndoManager> undoManager = {});

    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;

    // In reading order, once the parse has ended.
    QList<std::shared_ptr<KLDrawableObject>> annotations();

private:
    QString mVersion;
    std::shared_ptr<KLUndoManager> mUndoManager;
    QList<std::shared_ptr<KLDrawableObject>> mAnnotations;
    KLAnnotationElementObserver mObserver;
};
