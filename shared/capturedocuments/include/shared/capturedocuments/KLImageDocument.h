#pragma once

#include "shared/capturedocuments/KLCountlyImageEditAction.h"
#include "shared/capturedocuments/KLImageQuicklookDocument.h"
#include "shared/capturedocuments/KLWrittenPictures.h"

#include "shared/annotations/KLMaskDrawEngine.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/BezierPath.h"

#include <memory>
#include <vector>

// The editable image document: a capture (a screenshot, an imported or pasted
// picture, a blank canvas) with everything drawn on it. It writes its XML,
// names the picture files of its image annotations (KLImageNameGenerator),
// keeps the first capture as "Kelvano_Original_Image.png" (the picture's own
// file under a second name until its pixels change), and draws itself
// in layers: canvas, pictures, annotations, the spotlight's dimming, with
// crop shapes clipping what lies below them. Its mask draw engine draws the
// pictures with their erased and deleted areas and the spotlight; every blur
// above a picture draws over it what it hides of it. The document is what the
// engine and the spotlight objects ask about it (a document that lives in a
// std::shared_ptr, as documents do, answers them).
//
// Pictures are written only when they changed since they were last written
// or read; the file of a picture removed from the document is removed by the
// next save, so that undoing the removal finds it again.
class KLImageDocument : public KLImageQuicklookDocument, public KLMaskDrawEngine::Document
{
public:
    // Drawing types: the editor's view (checkerboard, selection feedback) or
    // output (thumbnails, export, print, flattening, preview).
    enum DrawingType : int { kEditorDrawing = 0,
                             kOutputDrawing = 1 };

    KLImageDocument();
    ~KLImageDocument() override;

    // --- Creation ------------------------------------------------------------------------------
    // The canvas and the base image of a new document (with the picture,
    // whose size is the canvas size; else the rectangle's canvas), and its
    // thumbnail, drawn from the picture. The document must have its name and
    // path. The picture's PNG or JPEG form, when given, is written as it is
    // for the picture (its backup is the same file), unless the picture
    // changed before; a thumbnail
    // made from its pixels, when given, is the document's first (otherwise
    // the document draws one).
    void initializeDocumentMembersWithCanvasRect(const QRectF &canvasRect, const QImage &image,
                                                 const QByteArray &encodedImage = {}, const QImage &thumbnail = {});

    // --- Content (main thread) -------------------------------------------------------------------
    // Throws every annotation and the undo history away and makes the canvas
    // and the base image again, in the same container, from the first
    // capture's backup ("Kelvano_Original_Image.png"); a flattened document
    // takes it as its flat image too. False, with nothing changed, when the
    // backup cannot be read.
    bool revertToOriginalImage();
    void addAnnotation(const Object &annotation) override;
    void removeAnnotation(const Object &annotation) override;
    void setImageName(const QString &name) override;
    // Gives every image annotation the folder of its files (after a rename).
    void setPathToAllImageObject(const QString &folder);
    // Gives an image annotation (a copy, a pasted one) its folder and a new file name.
    void setImagePropertiesToAnnotation(const Object &annotation);
    // An image annotation of the picture file, placed at the point within
    // half the canvas, upright; not added to the document.
    Object createImageObjectWithFilePath(const QString &path, const QPointF &point) override;
    Object createImageObjectWithImage(const QImage &image, const QString &namePrefix, const QPointF &point) override;
    std::shared_ptr<KLImageObject> getImageObjectFromCIImage(const QImage &image, const QString &namePrefix);
    QString getOriginalImagePath() const;
    QImage flatImage() const { return mFlatImage; }
    void setFlatImage(const QImage &image) { mFlatImage = image; }
    qreal zoomFactor() const { return mZoomFactor; }
    void setZoomFactor(qreal zoomFactor) { mZoomFactor = zoomFactor; }
    const KLMaskDrawEngine &maskEngine() const { return mMaskEngine; }

    // --- What the mask draw engine and the spotlight objects ask ---------------------------------
    QList<Object> annotations() const override;
    QRectF canvasRect() const override { return getCanvasRect(); }
    std::shared_ptr<KLSpotlightBackgroundObject> spotlightBackgroundObject() const override;
    void didUpdateBlurIntensity() override { mMaskEngine.didUpdateBlurIntensity(); }
    // Set by the spotlight and eraser tools while they draw, so that the
    // hole being drawn out and the stroke in progress show at once.
    std::shared_ptr<KLSpotlightObject> pendingSpotlightHole() const override { return mPendingSpotlightHole; }
    void setPendingSpotlightHole(const std::shared_ptr<KLSpotlightObject> &hole) { mPendingSpotlightHole = hole; }
    bool isEraserActive() const override { return mEraserActive; }
    void setEraserActive(bool active) { mEraserActive = active; }

    // --- Drawing -----------------------------------------------------------------------------------
    // The whole document at the base image's scale.
    QImage documentImageOfType(int type) const;
    // The layered drawing into the current graphics context.
    void drawImage(const QRectF &dirtyRect, int type) const;
    void drawCanvasInRect(const QRectF &rect, int type) const;
    void drawBaseImageInRect(const QRectF &rect, int type) const;
    void drawAnnotationsInRect(const QRectF &rect, int type) const;
    // The crop outline of the crop shapes (their intersection) and, in
    // layerOrder, the index of the last of them; layerOrder stays as the
    // caller set it (the largest index) without crop shapes.
    platform::BezierPath generateCropPath(qsizetype *layerOrder) const;
    // Redraws the thumbnail when the undo manager can undo or redo.
    void updateThumbnail();
    void updateThumbnailImage();
    QImage getThumbnailFromThumbnailManager(bool flag) override;
    // A picture of the annotations over the union of their areas; null for none.
    QImage createImageOfAnnotations(const QList<Object> &annotations) const;
    QImage getImageOfObjects(const QList<Object> &annotations, const QRectF &rect) const;

    // --- Sizes ------------------------------------------------------------------------------------
    // The canvas size while loaded, else the size in the summary.
    QSizeF documentSize() const override;
    void updateOriginalImageSize();
    QSizeF originalImageSize() const { return mOriginalImageSize; }

    void unloadDocument() override;
    // The pixels of every picture its file holds as it is let go, to be read
    // back on their next use (a document made only to be written and
    // listed keeps none of them in memory).
    void releaseWrittenPictures();
    void readSummary(const QString &bundlePath) override;

protected:
    // The layered drawing, as output.
    void drawThumbnailContent(const QRectF &canvas) const override;
    void initMembers() override;
    void didEndParsing() override;
    // Reads the document, and notes which picture files hold their pictures.
    platform::Error startParsing(const QString &xmlPath) override;
    void initTransformationObjects(const QImage &image, const QString &imageName, QSizeF pixelSize) override;
    void prepareContentWrite(KLDocumentSaveJob &job) override;
    void didSave(const KLDocumentSaveJob &job, bool saved) override;
    void annotationsDidChange(const Object &annotation, bool added) override;

private:
    // The pictures and removals of one save, handed back when it ends, and
    // the annotations' counts it saved.
    struct WrittenContent
    {
        std::vector<KLWrittenPictures::Record> pictures;
        QStringList removedNames;
        // The base picture's file before this save gave the picture a PNG name.
        QString baseFileBefore;
        KLCountlyImageEditAction::Counts editCounts;
    };

    // The base picture's file is named for the format it is stored in: a
    // JPEG kept as it came ".jpg", every other ".png".
    void initTransformationObjectsWithCanvasRect(const QRectF &canvasRect, const QImage &image,
                                                 const QString &pictureSuffix = QStringLiteral(".png"));
    void applyReferenceRectangle(KLDrawableObject &object, const QRectF &rect, const QString &pictureSuffix);
    void serializeWithObject(const KLXmlWriter &writer, KLDocumentSaveJob &job, WrittenContent &written);
    // The load's notice of pictures whose files are missing or whose names
    // could not be used.
    void noticeMissingPictures();
    QString baseImageFileName() const;
    void drawImageObjectStep(KLImageObject &image, qsizetype index, const platform::BezierPath &cropPath,
                             qsizetype cropLayerOrder, const QRectF &dirtyRect, int type) const;
    void drawPaintStep(KLImageObject &image, qsizetype index, const platform::BezierPath &cropPath,
                       qsizetype cropLayerOrder, const QRectF &dirtyRect) const;
    // This document as the engine and the spotlight objects hold it; empty
    // while no std::shared_ptr owns it.
    std::weak_ptr<KLMaskDrawEngine::Document> engineDocument();
    // Spotlight holes and the background object reach the document.
    void adoptAnnotation(const Object &annotation);

    QImage mFlatImage;
    qreal mZoomFactor = 1.0;
    QSizeF mOriginalImageSize;
    platform::ObserverToken mZoomObserver;
    KLMaskDrawEngine mMaskEngine;
    std::shared_ptr<KLSpotlightObject> mPendingSpotlightHole;
    bool mEraserActive = false;
    KLWrittenPictures mWrittenPictures;
    // The usage events of the edits; its starting point goes when the document unloads.
    KLCountlyImageEditAction mCountlyActionHandler;
};
