/*
 * Writes one image as a document bundle: a folder with its properties, summary, PNG and XML
 * description. The constructor sets only the image and its size, so the caller fills in path,
 * name, date and types before calling saveDocument, which makes the folder first and then runs the
 * private writers in turn. The document's name ties the parts together, as it stands in the
 * summary, names the PNG and is what the description refers to. The description is built as a tree
 * of elements, each attached to its parent, and goes to disk only once it is whole.
 */
#include "helper/library/KLCapturedDocument.h"

#include "KLDocumentFiles.h"
#include "KLLibraryLogging.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/documents/KLXmlWriter.h"
#include "shared/geometry/BezierPathConvertor.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>

namespace {

const QString kOriginalFolder = QStringLiteral("Original");

using Element = KLXmlWriter::Element;

// The unit square about the origin, as every object's path is stored.
void writeBezierPath(const KLXmlWriter &writer, const Element &parent)
{
    // The path does not depend on the image: for 800 by 600 pixels it still runs from -0.5 to 0.5
    // on both axes, and the real extent is carried by Shape_Size.
    const QVariantMap path = geometry::getPathInDictionary(platform::BezierPath::withRect({ -0.5, -0.5, 1, 1 }));
    const Element element = writer.createElement(QStringLiteral("BezierPath"));
    writer.setStringAttribute(geometry::kElementCount, path.value(geometry::kElementCount).toString(), element);
    // Each path element becomes a child of its own, attached in the order of the list, since a
    // path's elements mean something only in sequence.
    for (const QVariant &entry : path.value(geometry::kPathElements).toList()) {
        const Element pathElement = writer.createElement(geometry::kPathElements);
        writer.setAttributeDictionary(entry.toMap(), pathElement);
        writer.setParentElement(pathElement, element);
    }
    writer.setParentElement(element, parent);
}

// Location, size, angle and lock of an object that covers the whole image.
void writeBasicProperties(const KLXmlWriter &writer, const Element &element, const QSizeF &size)
{
    // The location is the object's centre, to match a path drawn about the origin: an 800 by 600
    // image is placed at (400, 300), which makes it cover the area from (0, 0) to (800, 600).
    writer.setStringAttribute(QStringLiteral("Shape_Location"),
                              platform::geom::stringFromPoint({ size.width() * 0.5, size.height() * 0.5 }), element);
    writer.setStringAttribute(QStringLiteral("Shape_Size"), platform::geom::stringFromSize(size), element);
    writer.setNumberAttribute(QStringLiteral("Shape_RotationAngle"), 0.0, element);
    writer.setNumberAttribute(QStringLiteral("LockState"), false, element);
    writeBezierPath(writer, element);
}

// Adds one object as two siblings in the container, an Annotation with the class name followed by
// its AnnotationProperty. The second is returned so that the caller can add the attributes
// peculiar to that class, although it is already attached to the tree by then.
Element appendObject(const KLXmlWriter &writer, const Element &container, const QString &className,
                     const QSizeF &size)
{
    const Element annotation = writer.createElement(QStringLiteral("Annotation"));
    writer.setStringAttribute(QStringLiteral("ClassName"), className, annotation);
    writer.setStringAttribute(QStringLiteral("ToolId"), QString(), annotation);
    writer.setParentElement(annotation, container);
    const Element properties = writer.createElement(QStringLiteral("AnnotationProperty"));
    writeBasicProperties(writer, properties, size);
    writer.setParentElement(properties, container);
    return properties;
}

} // namespace

// The size is read before the image is moved from because documentSize is declared ahead of
// documentImage, and members are initialised in declaration order. Swapping the two declarations
// would take the size of an emptied image.
KLCapturedDocument::KLCapturedDocument(QImage image)
    : documentSize(image.size()), documentImage(std::move(image))
{
}

bool KLCapturedDocument::saveDocument() const
{
    if (const platform::Error error = platform::FileUtilities::createDirectory(documentPath); !error.isNull()) {
        qCWarning(lcLibrary).noquote() << "no document folder:" << error.localizedDescription();
        return false;
    }
    // The result is dropped on purpose of the contract: a missing properties file is logged but
    // does not fail the save.
    saveDocumentProperties();
    // The first step that fails stops the ones after it. Files written up to then stay in the
    // folder, so cleaning up is left to the caller.
    return writeInfo() && writeImage() && writeDataToXml();
}

bool KLCapturedDocument::saveDocumentProperties() const
{
    const platform::Error error = platform::PropertyList::writeFile(
        QDir(documentPath).filePath(KLAppInfo::documentPropertiesFile()),
        QVariantMap { { QStringLiteral("ImageScale"), double(imageScaleFactor) } }, platform::PropertyList::Format::Xml);
    if (!error.isNull())
        qCWarning(lcLibrary).noquote() << "no document properties:" << error.localizedDescription();
    return error.isNull();
}

bool KLCapturedDocument::writeInfo() const
{
    QVariantMap summary { { kDocName, documentName }, { kDocType, qint64(documentType) }, { kDocMediaType, qint64(documentMediaType) }, { kDocFormat, KLAppInfo::appExtension() } };
    // An invalid date and an empty title are left out of the summary altogether instead of being
    // stored as empty values. A valid date is converted to UTC, so it does not depend on the
    // machine's time zone.
    if (documentCreationDate.isValid())
        summary.insert(kDocCreationDate, documentCreationDate.toUTC());
    if (!documentTitle.isEmpty())
        summary.insert(kDocTitle, documentTitle);
    return KLDocumentFiles::writeSummary(summary, documentPath);
}

bool KLCapturedDocument::writeImage() const
{
    // A null image counts as success: no Original folder is made, and saveDocument goes on to the
    // description.
    if (documentImage.isNull())
        return true;
    const QString folder = QDir(documentPath).filePath(kOriginalFolder);
    platform::Error error = platform::FileUtilities::createDirectory(folder);
    if (error.isNull())
        error = platform::ImageIO::write(documentImage, QDir(folder).filePath(documentName + QStringLiteral(".png")),
                                         platform::ImageFileFormat::PNG);
    if (!error.isNull())
        qCWarning(lcLibrary).noquote() << "no document image:" << error.localizedDescription();
    return error.isNull();
}

bool KLCapturedDocument::writeDataToXml() const
{
    const KLXmlWriter writer;
    const Element root = KLDocumentFiles::rootElement(writer);
    const Element container = writer.createElement(QStringLiteral("AnnotationContainer"));
    writer.setParentElement(container, root);
    // The canvas enters the container before the image, and both get the full image size. The
    // attributes set after each call land on the returned AnnotationProperty, not on the
    // Annotation beside it.
    const Element canvas = appendObject(writer, container, QStringLiteral("KLCanvasObject"), documentSize);
    writer.setStringAttribute(QStringLiteral("BgColor"),
                              ColorStringConvertor::stringValue(platform::Color { 0.67, 0.67, 0.67, 0.0 }), canvas);
    const Element image = appendObject(writer, container, QStringLiteral("KLImageObject"), documentSize);
    // This has to be the same name that writeImage gives the file in the Original folder; change
    // both together.
    writer.setStringAttribute(QStringLiteral("ImageFileName"), documentName + QStringLiteral(".png"), image);
    return KLDocumentFiles::writeDescription(writer, root, documentPath);
}
