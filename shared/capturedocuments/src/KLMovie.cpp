#include "shared/capturedocuments/KLMovie.h"

#include "DocumentElements.h"

#include "platform/av/MovieProbe.h"
#include "platform/foundation/OperationQueue.h"

#include <QFileInfo>

namespace {

const QString kMovieNameAttribute = QStringLiteral("MovieName");
const QSize kFrameThumbnailBound { 640, 480 };

platform::OperationQueue &thumbnailQueue()
{
    static platform::OperationQueue queue(QStringLiteral("Movie thumbnails"));
    return queue;
}

// Replaces every attribute whose text is `from` in the tree by `to`.
void replaceAttributeText(platform::XmlElement &element, const QString &from, const QString &to)
{
    platform::XmlAttributes attributes = element.attributes();
    bool changed = false;
    for (const platform::XmlAttributes::Attribute &attribute : element.attributes().items()) {
        if (attribute.value == from) {
            attributes.set(attribute.name, to);
            changed = true;
        }
    }
    if (changed)
        element.setAttributes(attributes);
    for (const std::shared_ptr<platform::XmlElement> &child : element.elements())
        replaceAttributeText(*child, from, to);
}

} // namespace

KLMovie::KLMovie(const QString &filePath)
    : mMovieName(QFileInfo(filePath).fileName()), mMoviePath(filePath)
{
}

double KLMovie::movieDuration(const QString &path)
{
    const platform::Result<platform::MovieProbe> probe = platform::MovieProbe::open(path);
    return probe ? probe->duration().seconds() : 0.0;
}

QSizeF KLMovie::movieDimension(const QString &path)
{
    const platform::Result<platform::MovieProbe> probe = platform::MovieProbe::open(path);
    return probe ? QSizeF(probe->pixelSize()) : QSizeF();
}

QImage KLMovie::thumbnailAtPath(const QString &path)
{
    platform::Result<platform::MovieProbe> probe = platform::MovieProbe::open(path);
    if (!probe)
        return {};
    const platform::Result<QImage> frame = probe.value().frameAt(platform::MediaTime(0), kFrameThumbnailBound);
    return frame ? *frame : QImage();
}

void KLMovie::thumbnailAtPath(const QString &path, std::function<void(const QImage &)> completion)
{
    thumbnailQueue().addOperation([path, completion = std::move(completion)] { completion(thumbnailAtPath(path)); });
}

void KLMovie::setAttributes(const platform::XmlAttributes &attributes)
{
    if (const std::optional<QString> name = attributes.value(kMovieNameAttribute); name && !name->isEmpty())
        mMovieName = *name;
}

void KLMovie::loadMovieAttributes()
{
    mRecorder.reset();
    mProjectElement.reset();
    mFreshProject = true;
}

std::optional<bool> KLMovie::isEdited() const
{
    if (mFreshProject)
        return false;
    return std::nullopt;
}

void KLMovie::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    if (element->name() != kMovieElementsElement) {
        writer.setStringAttribute(kMovieNameAttribute, mMovieName, element);
        return;
    }
    if (!mProjectElement)
        return;
    element->setAttributes(mProjectElement->attributes());
    for (const platform::XmlElement::Node &node : mProjectElement->children()) {
        if (const auto *child = std::get_if<std::shared_ptr<platform::XmlElement>>(&node))
            writer.setParentElement(*child, element);
        else
            element->addText(std::get<QString>(node));
    }
}

void KLMovie::startParsing(platform::XmlParser &parser, const platform::XmlAttributes &attributes)
{
    mFreshProject = false;
    mRecorder = std::make_unique<platform::XmlElementRecorder>(kMovieElementsElement, attributes);
    mProjectElement = mRecorder->element();
    mRecorder->startRecording(parser);
}

void KLMovie::renameRecording(const QString &oldRelativePath, const QString &newRelativePath)
{
    if (mProjectElement)
        replaceAttributeText(*mProjectElement, oldRelativePath, newRelativePath);
}

void KLMovie::unloadMovie()
{
    mRecorder.reset();
    mProjectElement.reset();
    mFreshProject = false;
}
