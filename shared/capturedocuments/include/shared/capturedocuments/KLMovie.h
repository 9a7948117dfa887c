#pragma once

#include "shared/capturedocuments/KLMoviePlayback.h"

#include "shared/documents/KLXmlWriter.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieProjectKeptContent.h"
#include "shared/movie/KLMovieTimeManagerDelegate.h"

#include "platform/foundation/XmlParser.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class KLAssetsManager;
class KLCountlyMovieEditAction;
class KLMovieClip;
class KLUndoManager;

// The video project of one movie document: its assets, its time manager
// with the timeline objects, the project XML ("MovieElements") and the
// player the video editor plays it with.
//
// Loading. The document reads its file on a loading thread, where the
// movie only records its "MovieElements"; the model is made from that on
// the main thread (as it is used there) when it is first needed:
// preparePlayer(), a save, isEdited(). A document without a project, or
// with one that holds no clip, gets a new one of the whole recording: its
// clip and a camera recording ("Webcam_…") beside it as a picture in
// picture at the lower right.
//
// Files. The project names the recording and the images by plain file
// names in the document's "Original" folder; the folder of removed images
// the save deletes is the document's own "Deleted_Images". The document
// path is the bundle's, never taken from a name in the file.
//
// The helper program has no video editor: there the movie makes no player.
class KLMovie : public KLMovieInterface, public KLMovieTimeManagerDelegate, public std::enable_shared_from_this<KLMovie>
{
public:
    static inline const QString kDeletedImagesFolder = QStringLiteral("Deleted_Images");
    static inline const QString kCameraFilePrefix = QStringLiteral("Webcam_");

    // A movie of the recording at the path, named after its last component;
    // no project yet.
    explicit KLMovie(const QString &filePath);
    ~KLMovie() override;

    // Seconds of the movie file; 0 when it cannot be opened.
    static double movieDuration(const QString &path);
    static QString movieDurationString(const QString &path);
    // The size a player shows its video at; empty when it cannot be opened.
    static QSizeF movieDimension(const QString &path);
    static constexpr QSize kThumbnailBound { 640, 480 };
    // The first frame, turned as the track asks, fitted into kThumbnailBound;
    // null when there is none.
    static QImage thumbnailAtPath(const QString &path);
    // The same made on a worker thread; the completion runs there.
    static void thumbnailAtPath(const QString &path, std::function<void(const QImage &)> completion);

    QString movieName() const { return mMovieName; }
    // A plain file name; another is refused and the name kept.
    void setMovieName(const QString &name);
    QString moviePath() const { return mMoviePath; }
    void setMoviePath(const QString &path) { mMoviePath = path; }
    // The document's bundle.
    QString documentPath() const { return mDocumentPath; }
    void setDocumentPath(const QString &path) { mDocumentPath = path; }
    // The document's format version: a project of an earlier one is migrated.
    void setDocumentVersion(const QString &version) { mDocumentVersion = version; }
    QSizeF dimension() const { return mDimension; }
    void setDimension(const QSizeF &dimension) { mDimension = dimension; }
    void setUndoManager(const std::shared_ptr<KLUndoManager> &undoManager);
    // Takes the attributes of the document's "Movie" element ("MovieName").
    void setAttributes(const platform::XmlAttributes &attributes);

    // A new project of the whole recording (made now on the main thread,
    // else when first needed).
    void loadMovieAttributes();
    // The natural size of the recording's video.
    QSizeF originalMovieDimension() const { return movieDimension(mMoviePath); }
    // A clip of the camera recording beside the movie, placed as a picture
    // in picture at the lower right; none without one.
    std::shared_ptr<KLMovieClip> loadTutorialClip();
    // The project back to the bare recording.
    void revertToOriginal();
    bool hasProject() const { return mManager || mSource != Source::None; }
    // Whether the project differs from the bare recording; unknown while
    // the model is not made.
    std::optional<bool> isEdited();

    // Into "MovieElements" the project (nothing for a new project of the
    // recording that was not edited); into any other element (the
    // document's "Movie") the attribute "MovieName".
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element);
    // Takes over the parse at the start of "MovieElements" and gives it back
    // to the parser's delegate with the end of that element.
    void startParsing(platform::XmlParser &parser, const platform::XmlAttributes &attributes);
    // The project as it is now, saved or not, as an XML document of its
    // "MovieElements" in this version's format (for a render in another
    // process); empty without a project. Main thread.
    QByteArray projectXml();
    // Takes the project of such a document, as a document's read does.
    void readProjectXml(const QByteArray &xml);
    // The project's recording follows its new name.
    void renameRecording(const QString &oldRelativePath, const QString &newRelativePath);
    void unloadMovie();
    // Makes the model when it is not there, and lets the time manager
    // finish loading: its first refresh gives the player its item.
    void preparePlayer();
    KLMoviePlayback &playback() { return mPlayback; }
    // The usage counts of the project's edits: their starting point is taken
    // when the model is made, each save posts what grew since.
    const std::shared_ptr<KLCountlyMovieEditAction> &editCounts() const { return mEditCounts; }
    // What keeps clips from playing: movies that are missing, cannot be
    // read or hold no picture, and clips that play for no time; the null
    // error when none.
    platform::Error missingMediaError() const;

    // --- What the model asks of the movie --------------------------------------------------------------
    std::shared_ptr<KLMovieTimeManager> timeManager() const override { return mManager; }
    KLAssetsManager &assetManager() override { return *mAssets; }
    double currentTime() const override { return mPlayback.currentTime(); }
    // The length of the item the player plays (the model's without a player).
    double duration() const override;
    // The project's length as the model has it now.
    double modelDuration() const;
    void setMovieTime(double seconds) override { mPlayback.setMovieTime(seconds); }
    void gotoBegining() override { mPlayback.gotoBegining(); }
    void gotoRealEndCompletionHandler(std::function<void(bool)> handler) { mPlayback.gotoTime(modelDuration(), std::move(handler)); }
    // The first clip of the recording itself.
    std::shared_ptr<KLMovieClip> baseClip() const override;
    void loadAudioTrackOldVersionAttributesForMovieClip(const std::shared_ptr<KLMovieClip> &clip) override;
    void timeManagerDidUpdate(KLMovieTimeManager &manager, const KLMovieUpdate &update) override;

private:
    enum class Source { None,
                        Recorded,
                        Fresh };

    void ensureProject();
    void makeManagers();
    void buildFreshProject();
    void readRecordedProject();
    void addClipWithSound(const std::shared_ptr<KLMovieClip> &clip);
    void addCameraClipLinkedTo(KLMovieClip &screen);
    void removeDeletedImages() const;
    QString recordingRelativePath() const;

    QString mMovieName;
    QString mMoviePath;
    QString mDocumentPath;
    QString mDocumentVersion;
    QSizeF mDimension;
    std::weak_ptr<KLUndoManager> mUndoManager;
    Source mSource = Source::None;
    std::unique_ptr<platform::XmlElementRecorder> mRecorder;
    std::unique_ptr<KLAssetsManager> mAssets;
    std::shared_ptr<KLMovieTimeManager> mManager;
    KLMovieProjectKeptContent mKept;
    std::shared_ptr<KLCountlyMovieEditAction> mEditCounts;
    KLMoviePlayback mPlayback { *this };
};
