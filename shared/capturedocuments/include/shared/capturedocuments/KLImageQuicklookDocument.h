#pragma once

#include "shared/capturedocuments/KLDocument.h"

#include "shared/annotations/KLAnnotationElementObserver.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLNumberStyleGenerator.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"

#include <QImage>
#include <QList>
#include <QVariantMap>

#include <limits>
#include <memory>
#include <optional>

class KLEffect;

// Keys of the numbering state of the number tool, and the elements of
// "StylePropertyElement" that hold them.
inline const QString kSquareNumberingType = QStringLiteral("SquareType");
inline const QString kCircularNumberingType = QStringLiteral("CircularType");
inline const QString kPointerNumberingType = QStringLiteral("PointerType");

// An image document as far as reading and showing it goes: the annotation
// list (the canvas at index 0, normally the base image at 1, the user's
// annotations above), the effects, the numbering state (the counters the
// number tool continues while the document is active) and the undo manager
// every annotation records on. The library's rebuild uses it to redraw a
// thumbnail; KLImageDocument adds writing, naming and editing.
//
// Content is built on the loading thread without the undo manager and given
// it on the main thread (refreshUI and the accessors there), so that no undo
// action is ever registered off the main thread. An annotation of a class
// this program does not know is kept where it stood as a
// KLIncompatibleAnnotation and written back as it was.
class KLImageQuicklookDocument : public KLDocument, public KLImageObject::ImageNameRegistry, public KLNumberingDocument
{
public:
    using Object = std::shared_ptr<KLDrawableObject>;

    KLImageQuicklookDocument();
    ~KLImageQuicklookDocument() override;

    // --- Content (main thread) -------------------------------------------------------------
    // An annotation goes to addAnnotation(), an effect to addEffect().
    void addObject(const Object &annotation) { addAnnotation(annotation); }
    void addObject(const std::shared_ptr<KLEffect> &effect) { addEffect(effect); }
    void removeObject(const Object &annotation) { removeAnnotation(annotation); }
    void removeObject(const std::shared_ptr<KLEffect> &effect) { removeEffect(effect); }
    // Undoable: appends the annotation and marks its area dirty.
    virtual void addAnnotation(const Object &annotation);
    // Undoable: removes the annotation.
    virtual void removeAnnotation(const Object &annotation);
    void addEffect(const std::shared_ptr<KLEffect> &effect);
    void removeEffect(const std::shared_ptr<KLEffect> &effect);

    KLDocumentAnnotationsContainer *annotationContainer() const override { return mAnnotations.get(); }
    KLEffectsContainer *effectContainer() const override { return mEffects.get(); }
    // On the main thread the content has it once this answers.
    std::shared_ptr<KLUndoManager> undoManager() const override;
    Object getCanvasObject() const override;
    QRectF getCanvasRect() const override;
    // The first image object from index 1 on.
    std::shared_ptr<KLImageObject> getbaseImage() const;
    QList<std::shared_ptr<KLImageObject>> imageObjects() const;
    QList<Object> getAnnotationsExcludingCanvas() const;
    bool isSpotlightObjectPresent() const { return spotlightObject() != nullptr; }
    Object spotlightObject() const;
    Object getSpotlightBackgroundObject(const QString &toolId) const;
    void clearUndoManager();
    // The canvas colour; setting it does nothing while the canvas is locked.
    std::optional<platform::Color> bgColor() const;
    void setBgColor(const std::optional<platform::Color> &colour);
    QVariantMap numberingStyleProperties() const override { return mNumberingStyleProperties; }
    // Replaces the whole state.
    void setNumberingStyleProperties(const QVariantMap &properties) override;
    // Names of pictures read: the editable document keeps them.
    void setImageName(const QString &) override {}

    void unloadDocument() override;

    // --- Preview ---------------------------------------------------------------------------
    // The canvas and every annotation inside the rectangle, into the
    // current graphics context.
    void drawDocumentInRect(const QRectF &rect) const override;
    // The document fitted into 640 × 480 (scaled up or down).
    virtual QImage thumbnailCgImage() const;
    static QSize thumbnailSizeForCanvas(const QSizeF &canvasSize);

protected:
    // What the thumbnail shows of the canvas, drawn into the current
    // graphics context: the canvas and the annotations here.
    virtual void drawThumbnailContent(const QRectF &canvas) const;
    void initMembers() override;
    // Parses with undo registration off; an unreadable XML (or one of a newer
    // version) is rebuilt from the document's original picture.
    platform::Error startParsing(const QString &xmlPath) override;
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    void parserDidEndElement(platform::XmlParser &parser, const QString &elementName) override;
    void refreshUI() override;

    // Rebuilds the canvas and the base image from the original picture: the
    // base image's own file when it was read, the file named after the
    // document, the first capture's backup, else the first file of
    // "Original". False when there is none.
    bool rebuildFromOriginal(const QString &bundlePath, const QString &baseImageName);
    // The canvas and the base image of a picture (a file of "Original").
    virtual void initTransformationObjects(const QImage &image, const QString &imageName, QSizeF pixelSize);
    // Appends an annotation read or built, without undo.
    void appendLoadedAnnotation(const Object &annotation);
    // Told after an annotation was added or removed other than by a load,
    // whoever did it; nothing here.
    virtual void annotationsDidChange(const Object &annotation, bool added);
    // Gives every annotation the undo manager; main thread.
    void attachUndoManager() const;
    // Writes the annotations, canvas first, into the container element.
    void serializeAnnotationContainer(const KLXmlWriter &writer, const KLXmlWriter::Element &container) const;
    // The effects over the picture at `index` of the annotations: every blur
    // from there up whose area meets the picture's draws over the picture as
    // it lies on the canvas; one below the last crop shape (at
    // cropLayerOrder) only inside the crop path, when there is one.
    static void drawEffectsStep(const KLImageObject &image, qsizetype index, const QList<Object> &annotations,
                                const platform::BezierPath &cropPath = {},
                                qsizetype cropLayerOrder = std::numeric_limits<qsizetype>::max());

    std::unique_ptr<KLDocumentAnnotationsContainer> mAnnotations;
    std::unique_ptr<KLEffectsContainer> mEffects;
    std::shared_ptr<KLUndoManager> mUndoManager;
    QVariantMap mNumberingStyleProperties;

private:
    void clearContent();
    std::unique_ptr<KLDocumentAnnotationsContainer> makeAnnotationsContainer();

    // The depth of an "Effect" element being skipped (an unknown effect class).
    int mSkippedEffectDepth = 0;
    // What is kept of each annotation read.
    KLAnnotationElementObserver mAnnotationObserver { [this](const Object &annotation) {
        if (annotation)
            appendLoadedAnnotation(annotation);
    } };
    mutable bool mUndoManagerAttached = false;
};
