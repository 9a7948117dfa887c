#pragma once

#include "shared/movie/KLMovieAssetsReader.h"

#include "shared/annotations/KLAnnotationElementObserver.h"

#include "platform/foundation/XmlParser.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class KLAsset;
class KLAssetsManager;
class KLMovieAnnotation;
class KLMovieClip;
class KLMovieProjectKeptContent;
class KLMovieTimeManager;
class KLMovieTransitionInstruction;
class KLTimelineObject;
class KLUndoManager;

// Reads a project's "MovieElements" into a time manager and its assets,
// in the document's order: each element becomes its object, which is
// registered as it is read. It takes the parser over at the start of
// "MovieElements" and gives it back, with that element's end, to the
// delegate it took it from; in between it lends the parser to the assets'
// reader, to each annotation and to the recorder of each element it keeps.
//
// Annotations are made only by the annotation model's own registry; a class
// it does not know is kept as it was written. Content this version does not
// interpret is kept whole, with where it stood (KLMovieProjectKeptContent).
// The names of image files are plain file names in the document's
// "Original" folder; another is refused.
//
// Damaged input costs only itself: a value that is not a number reads as
// the default, and an element that cannot stand (an audio clip of a track
// the media lacks, a cut or level of an unknown parent) is dropped.
class KLMovieProjectReader : public platform::XmlParserDelegate
{
public:
    struct Project
    {
        std::shared_ptr<KLMovieTimeManager> manager;
        KLAssetsManager *assets = nullptr;
        KLMovieProjectKeptContent *kept = nullptr;
        // The document folder (the bundle) and the movie file in it.
        QString documentPath;
        QString moviePath;
        std::shared_ptr<KLUndoManager> undoManager;
        // The document's format version, for the annotations.
        QString version;
    };

    explicit KLMovieProjectReader(Project project);
    ~KLMovieProjectReader() override;

    // Reads the "MovieElements" of an XML document (the first, at any depth);
    // the null error, or why the document was read only as far as it goes.
    static platform::Error read(const QByteArray &xml, Project project);

    // Call at the start of "MovieElements", with its attributes.
    void startParsing(platform::XmlParser &parser, const platform::XmlAttributes &attributes);
    bool isFinished() const { return mFinished; }

    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    void parserDidEndElement(platform::XmlParser &parser, const QString &elementName) override;

private:
    struct Open
    {
        QString name;
        std::shared_ptr<KLTimelineObject> object;
        qsizetype knownChildren = 0;
    };

    // The object the element became, if any; false when the name is not one
    // the reader knows.
    bool dispatch(platform::XmlParser &parser, const QString &name, const platform::XmlAttributes &attributes,
                  std::shared_ptr<KLTimelineObject> &object);
    std::shared_ptr<KLTimelineObject> readClip(const platform::XmlAttributes &attributes);
    void readClipBounds(KLMovieClip &clip, const platform::XmlAttributes &attributes) const;
    void readClipTrims(KLMovieClip &clip, const platform::XmlAttributes &attributes) const;
    std::shared_ptr<KLTimelineObject> readAudioClip(const platform::XmlAttributes &attributes);
    std::shared_ptr<KLTimelineObject> readAnnotation(platform::XmlParser &parser, const platform::XmlAttributes &attributes);
    void annotationWasRead(const std::shared_ptr<KLDrawableObject> &drawable);
    std::shared_ptr<KLTimelineObject> readCut(const platform::XmlAttributes &attributes);
    std::shared_ptr<KLTimelineObject> readAnimation(const platform::XmlAttributes &attributes);
    std::shared_ptr<KLTimelineObject> readInstruction(const platform::XmlAttributes &attributes);
    std::shared_ptr<KLTimelineObject> readTransition(const platform::XmlAttributes &attributes);
    std::shared_ptr<KLTimelineObject> readVolumeLevel(const platform::XmlAttributes &attributes);
    std::shared_ptr<KLTimelineObject> readMusic(const platform::XmlAttributes &attributes);
    void readTimelineTrim(const platform::XmlAttributes &attributes);
    void passOver(platform::XmlParser &parser, const QString &name, const platform::XmlAttributes &attributes);
    void keepUnknownElement(platform::XmlParser &parser, const QString &name, const platform::XmlAttributes &attributes);
    void finish(platform::XmlParser &parser, const QString &elementName);

    std::shared_ptr<KLAsset> assetOf(const QString &path) const;
    void readAssets(platform::XmlParser &parser);
    void assetsWereRead();
    QString originalFolder() const;

    Project mProject;
    platform::XmlParserDelegate *mParent = nullptr;
    bool mFinished = false;
    // Within the assets' container, whose end moves relative assets into the document.
    bool mAssetsOpen = false;
    std::vector<Open> mOpen;
    QString mLastProjectChild;
    KLMovieAssetsReader mAssetsReader;
    KLAnnotationElementObserver mAnnotationObserver;
    std::vector<std::unique_ptr<platform::XmlElementRecorder>> mRecorders;
    std::vector<std::shared_ptr<KLDrawableObject>> mAnnotationsRead;
    QHash<QString, std::shared_ptr<KLAsset>> mFormerPaths;
    std::shared_ptr<KLMovieClip> mActiveClip;
    std::shared_ptr<KLMovieTransitionInstruction> mActiveInstruction;
    struct PendingAnnotation
    {
        std::shared_ptr<KLMovieAnnotation> annotation;
        platform::XmlAttributes attributes;
    };
    std::optional<PendingAnnotation> mPendingAnnotation;
};
