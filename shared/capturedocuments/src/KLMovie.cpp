#include "shared/capturedocuments/KLMovie.h"

#include "DocumentElements.h"

#include "shared/capturedocuments/KLCountlyMovieEditAction.h"
#include "shared/capturedocuments/KLDocument.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieDocuments.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieProjectReader.h"
#include "shared/movie/KLMovieProjectWriter.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/utilities/KLUtilities.h"
#include "shared/utilities/NSStringServices.h"

#include "platform/av/MovieProbe.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OperationQueue.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUuid>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMovieProject, "pixmosa.shared.capturedocuments.movie")

namespace {

const QString kMovieNameAttribute = QStringLiteral("MovieName");
const QString kOriginalFolder = QStringLiteral("Original");

platform::OperationQueue &thumbnailQueue()
{
    static platform::OperationQueue queue(QStringLiteral("Movie thumbnails"));
    return queue;
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

// Replaces every attribute whose text is `from` in the tree by `to`.
void replaceAttributeText(platform::XmlElement &element, const QString &from, const QString &to)
{
    platform::XmlAttributes attributes = element.attributes();
    for (const platform::XmlAttributes::Attribute &attribute : element.attributes().items())
        if (attribute.value == from)
            attributes.set(attribute.name, to);
    element.setAttributes(attributes);
    for (const std::shared_ptr<platform::XmlElement> &child : element.elements())
        replaceAttributeText(*child, from, to);
}

// The camera picture in the box of its shape: a wide or tall one into most
// of the canvas, another into a third of it, never beyond the canvas.
QRectF cameraRect(const QSizeF &canvas, const QSizeF &camera)
{
    const QRectF content(QPointF(), camera);
    const qreal longer = std::max(camera.width(), camera.height());
    const qreal shorter = std::min(camera.width(), camera.height());
    QRectF box;
    QRectF fitted;
    if (longer > 1.5 * shorter) {
        box = camera.width() > camera.height() ? QRectF(0, 0, 0.8 * canvas.width(), 0.6 * canvas.height())
                                               : QRectF(0, 0, 0.6 * canvas.width(), 0.8 * canvas.height());
        fitted = AspectFitMaxDimensionToRect_v2(content, box);
    } else {
        box = QRectF(0, 0, canvas.width() / 3, canvas.height() / 3);
        fitted = AspectFitMaxDimensionToRect(content, box);
    }
    if (fitted.width() > canvas.width() || fitted.height() > canvas.height())
        fitted = AspectFitRect(content, box);
    return QRectF(canvas.width() - fitted.width(), 0, fitted.width(), fitted.height());
}

// "a;b;c" as numbers, padded with the last to the count.
QList<float> paddedValues(const QString &text, qsizetype count)
{
    QList<float> values;
    for (const QString &part : text.split(u';'))
        values.append(part.trimmed().toFloat());
    while (!values.isEmpty() && values.size() < count)
        values.append(values.last());
    return values;
}

} // namespace

KLMovie::KLMovie(const QString &filePath)
    : mMovieName(QFileInfo(filePath).fileName()), mMoviePath(filePath), mEditCounts(std::make_shared<KLCountlyMovieEditAction>())
{
}

KLMovie::~KLMovie()
{
    mPlayback.unload();
}

// --- Movie files -------------------------------------------------------------------------------------------

double KLMovie::movieDuration(const QString &path)
{
    const platform::Result<platform::MovieProbe> probe = platform::MovieProbe::open(path);
    return probe ? probe->duration().seconds() : 0.0;
}

QString KLMovie::movieDurationString(const QString &path)
{
    return NSStringServices::timeFormatFromInterval(movieDuration(path));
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
    const platform::Result<QImage> frame = probe.value().frameAt(platform::MediaTime(0), kThumbnailBound);
    return frame ? *frame : QImage();
}

void KLMovie::thumbnailAtPath(const QString &path, std::function<void(const QImage &)> completion)
{
    thumbnailQueue().addOperation([path, completion = std::move(completion)] { completion(thumbnailAtPath(path)); });
}

// --- Attributes ---------------------------------------------------------------------------------------------

void KLMovie::setMovieName(const QString &name)
{
    if (isPlainFileName(name))
        mMovieName = name;
    else
        qCWarning(lcMovieProject) << "The movie name" << name << "is refused: it is no plain file name";
}

void KLMovie::setUndoManager(const std::shared_ptr<KLUndoManager> &undoManager)
{
    mUndoManager = undoManager;
    if (mManager)
        mManager->setUndoManager(undoManager);
}

void KLMovie::setAttributes(const platform::XmlAttributes &attributes)
{
    if (const std::optional<QString> name = attributes.value(kMovieNameAttribute); name && !name->isEmpty())
        setMovieName(*name);
}

QString KLMovie::recordingRelativePath() const
{
    return kOriginalFolder + u'/' + QFileInfo(mMoviePath).fileName();
}

double KLMovie::duration() const
{
    // What plays now: the model compares its edits against it.
    if (mPlayback.player())
        return mPlayback.playerDuration();
    return modelDuration();
}

double KLMovie::modelDuration() const
{
    return mManager ? mManager->queries().movieDuration() : 0.0;
}

// --- The project --------------------------------------------------------------------------------------------

void KLMovie::loadMovieAttributes()
{
    mRecorder.reset();
    mSource = Source::Fresh;
    ensureProject();
}

void KLMovie::ensureProject()
{
    if (mManager || mSource == Source::None || !platform::isMainThread())
        return;
    // Opening the project is no edit: the read, its fix-ups and a fresh
    // project leave nothing to undo.
    const KLUndoLoadingScope loading(mUndoManager.lock());
    makeManagers();
    if (mSource == Source::Recorded)
        readRecordedProject();
    if (mManager->queries().movieClips().isEmpty())
        buildFreshProject();
    mEditCounts->saveAnnotationsCount(KLCountlyMovieEditAction::countsOf(*mManager));
}

void KLMovie::makeManagers()
{
    mAssets = std::make_unique<KLAssetsManager>();
    mAssets->setDocumentPath(mDocumentPath);
    mManager = KLMovieTimeManager::create(weak_from_this());
    mManager->setDelegate(this);
    mManager->setUndoManager(mUndoManager.lock());
    const QSizeF natural = originalMovieDimension();
    mManager->loadProjectOfSize(natural.isEmpty() ? mDimension : natural);
}

void KLMovie::buildFreshProject()
{
    const std::shared_ptr<KLAsset> asset = mAssets->addAssetWithPath(mMoviePath, KLAsset::kVideoAsset);
    asset->setIsRelativePath(true);
    asset->setRelativePath(recordingRelativePath());
    const std::shared_ptr<KLMovieClip> screen = KLMovieClip::movieClipWithAsset(asset);
    addClipWithSound(screen);
    addCameraClipLinkedTo(*screen);
}

// The camera recording beside the movie, linked to its screen clip: it is cut with it.
void KLMovie::addCameraClipLinkedTo(KLMovieClip &screen)
{
    const std::shared_ptr<KLMovieClip> camera = loadTutorialClip();
    if (!camera)
        return;
    if (screen.linkGroup().isEmpty())
        screen.setLinkGroup(QUuid::createUuid().toString(QUuid::WithoutBraces));
    camera->setLinkGroup(screen.linkGroup());
    addClipWithSound(camera);
}

void KLMovie::addClipWithSound(const std::shared_ptr<KLMovieClip> &clip)
{
    mManager->addTimelineObject(clip);
    clip->loadAudioTracks();
}

void KLMovie::readRecordedProject()
{
    const QByteArray data = mRecorder->element()->xmlData();
    mRecorder.reset();
    if (const platform::Error error = KLMovieProjectReader::read(
            data, { mManager, mAssets.get(), &mKept, mDocumentPath, mMoviePath, mUndoManager.lock(), mDocumentVersion }))
        qCWarning(lcMovieProject).noquote() << "The project of" << mMoviePath << "is read as far as it goes:" << error.localizedDescription();
    if (mDocumentVersion != kDocumentVersion)
        mManager->editState().supportBackwardCompatibility();
}

std::shared_ptr<KLMovieClip> KLMovie::loadTutorialClip()
{
    const QFileInfo movie(mMoviePath);
    const QFileInfoList entries = movie.dir().entryInfoList({ kCameraFilePrefix + u'*' }, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    if (entries.isEmpty() || !mManager)
        return nullptr;
    const QFileInfo &candidate = entries.first();
    if (!candidate.exists() || candidate.isDir() || candidate.absoluteFilePath() == movie.absoluteFilePath())
        return nullptr;
    const std::shared_ptr<KLAsset> asset = mAssets->addAssetWithPath(candidate.absoluteFilePath(), KLAsset::kVideoAsset);
    asset->setIsRelativePath(true);
    asset->setRelativePath(kOriginalFolder + u'/' + candidate.fileName());
    const QSizeF natural = movieDimension(candidate.absoluteFilePath());
    if (natural.isEmpty())
        return nullptr;
    const std::shared_ptr<KLMovieClip> clip = KLMovieClip::movieClipWithAsset(asset);
    clip->setOriginalBounds(cameraRect(mManager->originalProjectBounds().size(), natural));
    clip->setLayerIndex(1);
    clip->setTrackIndex(1);
    return clip;
}

std::shared_ptr<KLMovieClip> KLMovie::baseClip() const
{
    if (!mManager)
        return nullptr;
    for (const std::shared_ptr<KLMovieClip> &clip : mManager->queries().movieClips())
        if (clip->asset() && clip->asset()->path() == mMoviePath)
            return clip;
    return nullptr;
}

void KLMovie::revertToOriginal()
{
    ensureProject();
    if (!mManager)
        return;
    const std::shared_ptr<KLMovieClip> base = baseClip();
    const QRectF original(QPointF(), base ? movieDimension(base->asset()->path()) : QSizeF());
    mManager->canvas().applyCropRectToMovieProject(original);
    if (base) {
        mManager->canvas().updateBoundsRectForClip(base, original, true);
        platform::NotificationCenter::defaultCenter().post(KLCompositionInstructionDidChangeNotification, base.get());
    }
    mManager->editState().clearAll();
    mManager->setTimelineTrim(nullptr);
    if (base) {
        // The recording's clip stays: it plays whole again.
        base->clearAllCuts();
        base->setTrim(nullptr);
        base->setStart(0.0);
        base->loadAudioTracks();
        addCameraClipLinkedTo(*base);
    } else if (const std::shared_ptr<KLMovieClip> camera = loadTutorialClip()) {
        addClipWithSound(camera);
    }
    mManager->refresh().rearrange();
    if (const std::shared_ptr<KLUndoManager> undo = mUndoManager.lock())
        undo->removeAllActions();
}

std::optional<bool> KLMovie::isEdited()
{
    ensureProject();
    if (mManager)
        return mManager->editState().isEdited();
    return mSource == Source::Fresh ? std::optional<bool>(false) : std::nullopt;
}

void KLMovie::loadAudioTrackOldVersionAttributesForMovieClip(const std::shared_ptr<KLMovieClip> &clip)
{
    const QVariantMap attributes = clip->oldFormatAttributes();
    const QString fadeIn = QStringLiteral("fadeIn"), fadeOut = QStringLiteral("fadeOut"), volume = QStringLiteral("volume");
    if (!attributes.contains(fadeIn) || !attributes.contains(fadeOut) || !attributes.contains(volume) || !mManager)
        return;
    const QList<std::shared_ptr<KLAudioTrack>> tracks = mManager->queries().audioTracksOfClip(*clip);
    const QList<float> fadeIns = paddedValues(attributes.value(fadeIn).toString(), tracks.size());
    const QList<float> fadeOuts = paddedValues(attributes.value(fadeOut).toString(), tracks.size());
    const QList<float> volumes = paddedValues(attributes.value(volume).toString(), tracks.size());
    for (qsizetype index = 0; index < tracks.size(); ++index) {
        tracks.at(index)->setVolume(volumes.value(index));
        tracks.at(index)->setFadeInDuration(fadeIns.value(index));
        tracks.at(index)->setFadeOutDuration(fadeOuts.value(index));
    }
}

// --- Project XML --------------------------------------------------------------------------------------------

void KLMovie::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element)
{
    if (element->name() != kMovieElementsElement) {
        writer.setStringAttribute(kMovieNameAttribute, mMovieName, element);
        return;
    }
    ensureProject();
    removeDeletedImages();
    // A new project of the recording that nobody edited is written as none,
    // as the helper writes it: opening it makes the same project again.
    if (mSource == Source::Fresh && !(mManager && mManager->editState().isEdited()))
        return;
    if (!mManager) {
        // Not made yet (a save off the main thread): the project as it was read.
        if (mRecorder) {
            element->setAttributes(mRecorder->element()->attributes());
            for (const std::shared_ptr<platform::XmlElement> &child : mRecorder->element()->elements())
                writer.setParentElement(child, element);
        }
        return;
    }
    KLMovieProjectWriter(*mManager, *mAssets, mKept).write(writer, element);
}

void KLMovie::removeDeletedImages() const
{
    // The document's own folder, found from the bundle, never from a name in the file.
    if (mDocumentPath.isEmpty())
        return;
    const QString path = mDocumentPath + u'/' + kDeletedImagesFolder;
    const QFileInfo folder(path);
    if (folder.isSymLink()) {
        QFile::remove(path); // the link, not what it points at
        return;
    }
    if (folder.isDir() && !QDir(path).removeRecursively())
        qCWarning(lcMovieProject) << "error while deleting DeleteImageFolder" << path;
}

void KLMovie::startParsing(platform::XmlParser &parser, const platform::XmlAttributes &attributes)
{
    mSource = Source::Recorded;
    mRecorder = std::make_unique<platform::XmlElementRecorder>(kMovieElementsElement, attributes);
    mRecorder->startRecording(parser);
}

QByteArray KLMovie::projectXml()
{
    ensureProject();
    if (!mManager)
        return {};
    const KLXmlWriter writer;
    const KLXmlWriter::Element element = writer.createElement(kMovieElementsElement);
    KLMovieProjectWriter(*mManager, *mAssets, mKept).write(writer, element);
    return writer.xmlDataWithRootElement(element);
}

void KLMovie::readProjectXml(const QByteArray &xml)
{
    // Hands the parse to the movie at the project's element.
    struct ProjectFinder : platform::XmlParserDelegate
    {
        KLMovie &movie;
        explicit ProjectFinder(KLMovie &found) : movie(found) {}
        void parserDidStartElement(platform::XmlParser &parser, const QString &name, const platform::XmlAttributes &attributes) override
        {
            if (name == kMovieElementsElement)
                movie.startParsing(parser, attributes);
        }
    };
    unloadMovie();
    ProjectFinder finder(*this);
    platform::XmlParser parser(xml);
    parser.setDelegate(&finder);
    if (const platform::Error error = parser.parse())
        qCWarning(lcMovieProject).noquote() << "The project given for" << mMoviePath << "is read as far as it goes:" << error.localizedDescription();
}

void KLMovie::renameRecording(const QString &oldRelativePath, const QString &newRelativePath)
{
    ensureProject();
    if (mRecorder)
        replaceAttributeText(*mRecorder->element(), oldRelativePath, newRelativePath);
    if (!mAssets)
        return;
    for (const std::shared_ptr<KLAsset> &asset : mAssets->orderedAssets()) {
        if (asset->relativePath() != oldRelativePath)
            continue;
        asset->setRelativePath(newRelativePath);
        if (const std::optional<QString> inDocument = asset->pathInDocument(mDocumentPath))
            mAssets->renameAsset(asset, *inDocument);
    }
}

void KLMovie::unloadMovie()
{
    mPlayback.unload();
    mRecorder.reset();
    mManager.reset();
    mAssets.reset();
    mSource = Source::None;
}

platform::Error KLMovie::missingMediaError() const
{
    if (!mManager)
        return {};
    QStringList missing;
    for (const std::shared_ptr<KLMovieClip> &clip : mManager->queries().movieClips()) {
        const std::shared_ptr<KLAsset> asset = clip->asset();
        const bool plays = asset && asset->hasAssetSource() && clip->videoTrack() && clip->realDuration() > 0.0;
        const QString name = asset ? QFileInfo(asset->path()).fileName() : QStringLiteral("a clip");
        if (!plays && !missing.contains(name))
            missing.append(name);
    }
    if (missing.isEmpty())
        return {};
    return platform::Error::make(kDocumentErrorDomain, kDocumentMissingMediaError,
                                 QStringLiteral("These movies of the project are missing, cannot be played or play for no time: %1. "
                                                "The rest of the project is shown.")
                                     .arg(missing.join(QStringLiteral(", "))));
}

// --- The player ------------------------------------------------------------------------------------------------

void KLMovie::preparePlayer()
{
    ensureProject();
    if (mManager)
        mManager->refresh().finishLoading();
}

void KLMovie::timeManagerDidUpdate(KLMovieTimeManager &manager, const KLMovieUpdate &)
{
    // Only a program with a video editor plays projects.
    if (!KLMovieDocuments::shared())
        return;
    mPlayback.playItem(manager.compositions().playerItem());
}
