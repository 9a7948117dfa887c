#pragma once

#include "InteractionTestSupport.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include <QImage>

#include <memory>

namespace interactiontest {

// An image document of a picture, the engine's active document for the
// fixture's life: the tools that work on the document itself (the eraser,
// the paint bucket, the spotlight, the blur) find it there.
class ActiveImageDocument
{
public:
    explicit ActiveImageDocument(const QImage &picture = defaultPicture())
    {
        document->setDocumentName(QStringLiteral("Capture"));
        document->initializeDocumentMembersWithCanvasRect(QRectF(QPointF(0, 0), QSizeF(picture.size())), picture);
        KLEngine::sharedEngine().setActiveDocument(document);
    }
    ~ActiveImageDocument() { KLEngine::sharedEngine().setActiveDocument(nullptr); }
    ActiveImageDocument(const ActiveImageDocument &) = delete;
    ActiveImageDocument &operator=(const ActiveImageDocument &) = delete;

    std::shared_ptr<KLImageObject> baseImage() const { return document->getbaseImage(); }

    // Two halves: white on the left, black on the right.
    static QImage defaultPicture()
    {
        QImage picture(400, 300, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = picture.width() / 2; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(0, 0, 0));
        return picture;
    }

    std::shared_ptr<KLImageDocument> document = std::make_shared<KLImageDocument>();
};

// The session's top annotation as the class a tool makes; null when there
// is none or it is of another class.
template<typename Annotation>
std::shared_ptr<Annotation> lastAdded(const SessionFixture &fixture)
{
    const KLAnnotationObjects all = fixture.container->annotations();
    return all.isEmpty() ? nullptr : std::dynamic_pointer_cast<Annotation>(all.last());
}

} // namespace interactiontest
