#include "shared/interaction/KLCopyrightObjectCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLCopyrightTextCreator.h"

#include "shared/annotations/KLCopyrightTextObject.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/movie/KLMovieTimeManager.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/graphics/FontNames.h"

#include <QFontMetricsF>

#include <cmath>

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLCopyrightObjectCreator, "KLCopyrightObjectCreator");

std::shared_ptr<KLBaseEventHandler> KLCopyrightObjectCreator::creationEventHandler() const
{
    return supportsEvent() ? mTextCreator : nullptr;
}

void KLCopyrightObjectCreator::createActiveCopyrightObjectCreator()
{
    if (copyrightToolType() != kTextCopyright)
        return;
    mTextCreator = std::make_shared<KLCopyrightTextCreator>();
    mTextCreator->setDatasource(datasource());
    mTextCreator->setDelegate(delegate());
    mTextCreator->setPropertiesHandler(propertiesHandler());
}

void KLCopyrightObjectCreator::executeAction()
{
    createActiveCopyrightObjectCreator();
    platform::dispatchMain([weak = std::weak_ptr<KLBaseEventHandler>(shared_from_this())] {
        const auto self = std::static_pointer_cast<KLCopyrightObjectCreator>(weak.lock());
        if (self && !self->movieHasCopyright())
            self->createDefaultCopyrightObject();
    });
}

bool KLCopyrightObjectCreator::movieHasCopyright() const
{
    const auto document = std::dynamic_pointer_cast<KLMovieDocument>(KLEngine::sharedEngine().activeDocument());
    const std::shared_ptr<KLMovie> movie = document ? document->getMovie() : nullptr;
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    // Without a movie there is nothing to add the notice to.
    return !manager || !manager->queries().copyrightAnnotationObjects().isEmpty();
}

double KLCopyrightObjectCreator::defaultFontSize(const QSizeF &frame)
{
    return std::sqrt(float(frame.width() * frame.height())) * kFontSizeRatio;
}

void KLCopyrightObjectCreator::createDefaultCopyrightTextObject()
{
    const auto source = creatorDatasource();
    const std::shared_ptr<KLDocument> document = KLEngine::sharedEngine().activeDocument();
    if (!source || !document)
        return;
    QVariantMap properties = panelProperties();
    const QSizeF frame = document->documentSize();
    const double fontSize = defaultFontSize(frame);
    properties.insert(kFontSizeKey, fontSize);
    const QFontMetricsF metrics(platform::fontWithName(properties.value(kFontNameKey).toString(), fontSize));
    const QSizeF natural = metrics.size(Qt::TextSingleLine, kDefaultText);
    const QSizeF size = natural + KLTextObject::knobSize();

    auto text = std::make_shared<KLCopyrightTextObject>();
    text->initWithLayer(source->layerForKey(kAnnotationLayer), source->layerForKey(kSelectionLayer));
    text->setCopyrightToolType(kTextCopyright);
    text->setText(kDefaultText);
    text->setProperties(properties);
    text->setTextDrawingMode(KLTextObject::kDisplayMode);
    configureNewObject(*text, properties, panelShadowProperties());
    text->setSize(size);
    text->moveToLocation(QPointF(frame.width() - size.width() - kEdgeDistance + size.width() / 2,
                                 size.height() / 2 + kEdgeDistance));
    text->endTextEditing();
    source->addObject(text, {});
}

std::optional<QCursor> KLCopyrightObjectCreator::cursor() const
{
    if (const std::shared_ptr<KLBaseEventHandler> handler = creationEventHandler())
        return handler->cursor();
    return QCursor(Qt::ArrowCursor);
}

QRectF KLCopyrightObjectCreator::activeCursorRectangle() const
{
    const std::shared_ptr<KLBaseEventHandler> handler = creationEventHandler();
    return handler ? handler->activeCursorRectangle() : QRectF();
}

// Each event: the base creator's handling first, then the text creator's.
#define KL_FORWARD_EVENT(name)                                                          \
    void KLCopyrightObjectCreator::name(const platform::Event &event)                   \
    {                                                                                   \
        KLBaseCreator::name(event);                                                     \
        if (const std::shared_ptr<KLBaseEventHandler> handler = creationEventHandler()) \
            handler->name(event);                                                       \
    }

KL_FORWARD_EVENT(mouseDown)
KL_FORWARD_EVENT(mouseDragged)
KL_FORWARD_EVENT(mouseUp)
KL_FORWARD_EVENT(mouseMoved)
KL_FORWARD_EVENT(keyDown)
KL_FORWARD_EVENT(keyUp)
KL_FORWARD_EVENT(scrollWheel)
KL_FORWARD_EVENT(mouseEntered)
KL_FORWARD_EVENT(mouseExited)
KL_FORWARD_EVENT(rightMouseDown)
KL_FORWARD_EVENT(rightMouseUp)
KL_FORWARD_EVENT(rightMouseDragged)
KL_FORWARD_EVENT(otherMouseDown)
KL_FORWARD_EVENT(otherMouseUp)
KL_FORWARD_EVENT(otherMouseDragged)

#undef KL_FORWARD_EVENT

void KLCopyrightObjectCreator::flagsChanged(const platform::Event &event)
{
    if (const std::shared_ptr<KLBaseEventHandler> handler = creationEventHandler())
        handler->flagsChanged(event);
}
