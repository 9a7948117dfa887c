/*
 * Builds an artwork tree from bytes or a file and finds its elements by id. Both loaders end in
 * the same reading step, for which makeElement() supplies the element objects. The document
 * remembers found elements and the factories of names, which spares repeated tree walks and
 * registry queries.
 */
#include "shared/svg/CSVGDocument.h"

#include "shared/svg/CSVGRootElement.h"

#include <QFile>

CSVGDocument::CSVGDocument() = default;

CSVGDocument::~CSVGDocument() = default;

platform::Result<std::shared_ptr<CSVGDocument>> CSVGDocument::documentWithData(const QByteArray &data)
{
    auto document = std::make_shared<CSVGDocument>();
    if (const platform::Error error = document->readData(data))
        return error;
    return document;
}

platform::Result<std::shared_ptr<CSVGDocument>>
CSVGDocument::documentWithContentsOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return platform::Error(kXMLDocumentErrorDomain, kXMLDocumentNotReadable,
                               { { platform::kLocalizedDescriptionKey, file.errorString() },
                                 { platform::kFilePathErrorKey, path } });
    return documentWithData(file.readAll());
}

CSVGRootElement *CSVGDocument::rootSVGElement() const
{
    // Null when there is no root element or it is of another class.
    return dynamic_cast<CSVGRootElement *>(rootElement());
}

CSVGElement *CSVGDocument::elementWithId(const QString &identifier)
{
    const auto cached = mElementsById.constFind(identifier);
    if (cached != mElementsById.constEnd()) {
        // The cache keeps elements alive after they leave the tree, so a hit counts only while the
        // element still belongs to this document; otherwise the entry is dropped and the tree
        // searched again.
        if ((*cached)->rootDocument() == this)
            return cached->get();
        mElementsById.erase(cached);
    }
    auto *found = dynamic_cast<CSVGElement *>(XMLDocument::elementWithId(identifier));
    // Only successes are remembered: an id that is missing now can still be found once such an
    // element is added.
    if (found)
        mElementsById.insert(identifier,
                             std::static_pointer_cast<CSVGElement>(found->shared_from_this()));
    return found;
}

std::shared_ptr<XMLElement> CSVGDocument::makeElement(const QString &qualifiedName,
                                                      const QString &namespaceURI)
{
    // The registry is asked once for each name the document uses.
    auto factory = mFactories.constFind(qualifiedName);
    if (factory == mFactories.constEnd())
        factory = mFactories.insert(qualifiedName,
                                    platform::ClassRegistry<CSVGElement>::shared().factory(qualifiedName));
    return CSVGElement::elementWithFactory(*factory, qualifiedName, namespaceURI);
}
