#pragma once

#include "shared/capturedocuments/KLDocument.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class KLMovie;

// A screen or camera recording in the library with the project edited on
// it: the recording lies in the bundle's "Original" folder, named by
// movieName() ("MovieName" of the summary) or by the document name followed
// by "Video.mov". The project is read from and written to the XML's "Movie"
// element; a document without one (the helper program writes such
// documents), or whose XML cannot be read, gets a fresh project of the whole
// recording.
//
// Its thumbnail is made from the recording's first frame off the main
// thread; until it is there, the placeholder stands in.
class KLMovieDocument : public KLDocument
{
public:
    KLMovieDocument();
    ~KLMovieDocument() override;

    std::shared_ptr<KLMovie> getMovie() const { return mMovie; }
    void setMovie(const std::shared_ptr<KLMovie> &movie) { mMovie = movie; }
    QString movieName() const { return mMovieName; }
    void setMovieName(const QString &name) { mMovieName = name; }
    // The recording named after the document when it exists, else movieName() in "Original".
    QString moviePath() const;
    QString movieExportPath() const { return moviePath(); }
    // movieName() in "Original", without looking for the other name.
    QString videoPath() const;

    // The record's size becomes the recording's dimension.
    void setDocumentDimension();
    // The video editor changed the dimension: the project, the record and
    // the library take it, and "KLDocumentUpdateSizeNotification" is posted.
    void didChangeMovieDimension(const QSizeF &size);
    // Seconds, measured from the recording the first time they are asked.
    double duration();
    QString durationString();
    void setDurationString(const QString &text) { mDurationString = text; }
    // The duration text as stored, without measuring.
    QString storedDurationString() const { return mDurationString; }
    // The video editor changed the duration: record, library and the
    // document's saved state follow.
    void didUpdateMoveDuration(double seconds);
    // "DocumentDuration" of the bundle's summary, or 0.
    double documentDuration() const override;
    bool shouldSaveMovie() const { return mShouldSaveMovie; }
    void setShouldSaveMovie(bool save) { mShouldSaveMovie = save; }
    double zoomFactor() const { return mZoomFactor; }
    void setZoomFactor(double factor) { mZoomFactor = factor; }
    std::shared_ptr<KLUndoManager> undoManager() const override { return mUndoManager; }
    void setUndoManager(const std::shared_ptr<KLUndoManager> &undoManager) { mUndoManager = undoManager; }
    // The rectangle of the project's dimension; the zero rectangle without a project.
    QRectF getCanvasRect() const override;
    bool hasContentInMemory() const override;
    // A picture on the video, shown from the file where it lies (the image
    // panel copies it into the document), centred on the point and fitted
    // into half the canvas; not added to the movie. None when the file holds
    // no picture.
    std::shared_ptr<KLDrawableObject> createImageObjectWithFilePath(const QString &path, const QPointF &point) override;
    // The movie of the engine's active document.
    static std::shared_ptr<KLMovie> getCurrentMovie();
    // The project's answer while loaded, else the one the view state keeps
    // ("IsEdited"), else the answer of a load made for it (then kept).
    bool isEdited();
    // What isEdited() answers without loading the project: a new document of
    // a recording has no edits.
    void setStoredIsEdited(bool edited) { mStoredIsEdited = edited; }
    // Whether the recording the project plays is missing.
    bool hasMissingAsset() const;

    // Rewrites "DocumentName" and, when known, "MovieName" in the summary.
    bool updateDocumentName(const QString &name, const QString &bundlePath) override;
    // The stored thumbnail, or one made from the recording (and written into
    // the bundle); the completion runs at once or on the maker's thread.
    void generateMovieThumbnailWithCompletionHandler(std::function<void(const QImage &)> completion);
    // The stored thumbnail; without one the placeholder, while one is made
    // from the recording ("KLDocumentUpdateThumbnailNotification" follows).
    QImage getThumbnailFromThumbnailManager(bool flag) override;
    // Writes the project XML into the bundle (after a rename); true when written.
    bool writeProjectXml();

    void readInfo(const QVariantMap &info) override;
    void fillInfo(QVariantMap &info) const override;
    void loadDocumentProperties(const QString &bundlePath) override;
    QVariantMap getCustomDocumentProperties() const override;
    void unloadDocument() override;

protected:
    void initMembers() override;
    platform::Error startParsing(const QString &xmlPath) override;
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    void refreshUI() override;
    void prepareContentWrite(KLDocumentSaveJob &job) override;
    // A written project posts the usage counts of its edits.
    void didSave(const KLDocumentSaveJob &job, bool saved) override;

private:
    struct WrittenEditCounts;

    std::shared_ptr<platform::XmlElement> projectXml() const;
    void rebuildFromRecording();
    std::shared_ptr<KLMovie> makeMovie() const;
    void measureDuration();

    std::shared_ptr<KLMovie> mMovie;
    QString mMovieName;
    QString mDurationString;
    bool mShouldSaveMovie = true;
    std::shared_ptr<KLUndoManager> mUndoManager;
    double mZoomFactor = 1.0;
    // "IsEdited" of the view state, kept for a project this program only keeps.
    std::optional<bool> mStoredIsEdited;
    std::atomic<bool> mThumbnailPending { false };
};
