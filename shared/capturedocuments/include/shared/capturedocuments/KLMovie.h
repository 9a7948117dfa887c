#pragma once

#include "shared/documents/KLXmlWriter.h"

#include "platform/foundation/XmlParser.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class KLUndoManager;

// The project of a movie document as far as the documents need it: the
// recording (its name and path), the canvas dimension, and the project XML
// of the movie model ("MovieElements"), which is kept as it was read and
// written back unchanged, so that a project made by a build that edits
// movies survives. A fresh project (loadMovieAttributes) holds the whole
// recording and nothing else, and writes no project elements.
//
// Measuring recordings: through platform::MovieProbe, files on disk only.
class KLMovie
{
public:
    // A movie of the recording at the path, named after its last component;
    // no project yet.
    explicit KLMovie(const QString &filePath);

    // Seconds of the movie file; 0 when it cannot be opened.
    static double movieDuration(const QString &path);
    // The size a player shows its video at; empty when it cannot be opened.
    static QSizeF movieDimension(const QString &path);
    // The first frame, turned as the track asks, fitted into 640 × 480; null
    // when there is none.
    static QImage thumbnailAtPath(const QString &path);
    // The same made on a worker thread; the completion runs there.
    static void thumbnailAtPath(const QString &path, std::function<void(const QImage &)> completion);

    QString movieName() const { return mMovieName; }
    void setMovieName(const QString &name) { mMovieName = name; }
    QString moviePath() const { return mMoviePath; }
    void setMoviePath(const QString &path) { mMoviePath = path; }
    QSizeF dimension() const { return mDimension; }
    void setDimension(const QSizeF &dimension) { mDimension = dimension; }
    void setUndoManager(const std::shared_ptr<KLUndoManager> &undoManager) { mUndoManager = undoManager; }
    // Takes the attributes of the document's "Movie" element ("MovieName").
    void setAttributes(const platform::XmlAttributes &attributes);

    // A fresh project: the recording as its only clip.
    void loadMovieAttributes();
    // Whether a project was made, or read with something in it.
    bool hasProject() const { return mFreshProject || (mProjectElement && !mProjectElement->children().empty()); }
    // False for a fresh project; unknown for one kept as read.
    std::optional<bool> isEdited() const;
    // Into "MovieElements" the project; into any other element (the
    // document's "Movie") the attribute "MovieName".
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const;
    // Takes over the parse at the start of "MovieElements" and gives it back
    // to the parser's delegate with the end of that element.
    void startParsing(platform::XmlParser &parser, const platform::XmlAttributes &attributes);
    // The project's references to the recording follow its new name.
    void renameRecording(const QString &oldRelativePath, const QString &newRelativePath);

    void unloadMovie();
    void preparePlayer() {}

private:
    QString mMovieName;
    QString mMoviePath;
    QSizeF mDimension;
    std::weak_ptr<KLUndoManager> mUndoManager;
    bool mFreshProject = false;
    std::unique_ptr<platform::XmlElementRecorder> mRecorder;
    std::shared_ptr<platform::XmlElement> mProjectElement;
};
