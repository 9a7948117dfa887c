#pragma once

#include "shared/svg/CSVGElement.h"
#include "shared/svg/XMLDocument.h"

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

class CSVGRootElement;

// An artwork document: an XML tree whose elements are CSVGElements of the
// classes their names choose, with a cache of the look-ups by identifier.
class CSVGDocument : public XMLDocument
{
public:
    CSVGDocument();
    ~CSVGDocument() override;

    // The document read from SVG bytes, or the reader's error.
    static platform::Result<std::shared_ptr<CSVGDocument>> documentWithData(const QByteArray &data);
    // The same from a file; a file that cannot be read is an error too.
    static platform::Result<std::shared_ptr<CSVGDocument>>
    documentWithContentsOfFile(const QString &path);

    // The root element when it is "svg", else null.
    CSVGRootElement *rootSVGElement() const;

    // The first element whose "id" is identifier, answered from the cache
    // while the cached element is still in this document.
    CSVGElement *elementWithId(const QString &identifier) override;

protected:
    std::shared_ptr<XMLElement> makeElement(const QString &qualifiedName,
                                            const QString &namespaceURI) override;

private:
    QHash<QString, std::shared_ptr<CSVGElement>> mElementsById;
    QHash<QString, platform::ClassRegistry<CSVGElement>::Factory> mFactories;
};
