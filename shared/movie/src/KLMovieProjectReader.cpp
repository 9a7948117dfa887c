/*
 * Reads a movie project from XML and fills the time manager, the asset store and the kept content
 * as the parser goes along. A small document delegate waits for the project element and passes the
 * parser to the reader, which dispatches child elements by name and tracks the open ones on a
 * stack. Assets, annotations and unknown elements are read by helpers that take the parser for a
 * while. Order matters: assets must precede what names them, clips must precede their cuts, and an
 * annotation joins the project only when its drawable has been read.
 */
#include "shared/movie/KLMovieProjectReader.h"

#include "MovieLogging.h"
#include "MovieProjectNames.h"
#include "TimeInfoHold.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieProjectKeptContent.h"
#include "shared/movie/KLMovieProjectValues.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLIncompatibleAnnotation.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/av/MediaAsset.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace projectxml;

namespace {

using Values = KLMovieProjectValues;

quint64 unsignedValue(const platform::XmlAttributes &attributes, const QString &name)
{
    // Clamped before the cast, since -1 would otherwise become the largest unsigned number.
    return quint64(std::max<qint64>(0, Values::integerValue(attributes, name)));
}

quint64 joinMethodOf(const platform::XmlAttributes &attributes)
{
    const QString join = Values::text(attributes, kJoin);
    if (join == u"Fill")
        return 2;
    if (join == u"Fit")
        return 1;
    if (join == u"Center" || join == u"Centre")
        return 0;
    // Stands for a join text that is absent or none of those above, so it stays apart from the 0
    // of a centred clip.
    return 3;
}

// The attributes outside the known names, for the object to keep.
QMap<QString, QString> unknownAttributes(const platform::XmlAttributes &attributes, const QStringList &known)
{
    QMap<QString, QString> kept;
    for (const platform::XmlAttributes::Attribute &attribute : attributes.items())
        if (!known.contains(attribute.name))
            kept.insert(attribute.name, attribute.value);
    return kept;
}

QVariantMap attributeMap(const platform::XmlAttributes &attributes)
{
    QVariantMap map;
    for (const platform::XmlAttributes::Attribute &attribute : attributes.items())
        map.insert(attribute.name, attribute.value);
    return map;
}

std::shared_ptr<KLAddonTimelineObject> trimOf(const platform::XmlAttributes &attributes,
                                              const std::shared_ptr<KLMovieTimeManager> &manager)
{
    // Half a trim is no trim: with only one of the two attributes the result is null, and callers
    // leave the object untrimmed.
    if (!attributes.contains(kTrimStart) || !attributes.contains(kTrimDuration))
        return nullptr;
    std::shared_ptr<KLAddonTimelineObject> trim = KLAddonTimelineObject::makeTrimTimelineObject();
    trim->setTimeManager(manager);
    trim->setStart(Values::doubleValue(attributes, kTrimStart));
    trim->setDuration(Values::doubleValue(attributes, kTrimDuration));
    return trim;
}

// Names under "MovieElements" that the writer writes: a kept element is put
// back after the last of these that came before it.
const QStringList kWrittenProjectChildren { kAssetsContainer, kClipContainer, kAnnotationContainer, kCutContainer,
                                            kTimelineTrim, kCropContainer, kAudioClipContainer, kMusicContainer,
                                            kVolumeLevelContainer, kTransitionContainer };

// Hands the first "MovieElements" of a document to the project reader.
class KLMovieProjectDocument : public platform::XmlParserDelegate
{
public:
    explicit KLMovieProjectDocument(KLMovieProjectReader &reader) : mReader(reader) {}
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override
    {
        // The mark keeps a later element of the same name from starting the reader a second time.
        if (elementName == kProject && !mStarted) {
            mStarted = true;
            mReader.startParsing(parser, attributes);
        }
    }

private:
    KLMovieProjectReader &mReader;
    bool mStarted = false;
};

} // namespace

platform::Error KLMovieProjectReader::read(const QByteArray &xml, Project project)
{
    const TimeInfoHold hold;
    // Reading sets every property of what it makes; none of it is an edit.
    const KLUndoLoadingScope loading(project.undoManager);
    KLMovieProjectReader reader(std::move(project));
    KLMovieProjectDocument document(reader);
    platform::XmlParser parser(xml);
    parser.setDelegate(&document);
    // The reader and the document delegate are used by the parser through plain references and
    // pointers, so both have to outlive this call; they are declared before the parser for that.
    const platform::Error error = parser.parse();
    // finish() does this for a project that was read to its end. For one that breaks off earlier
    // the observer, a member of the reader, is taken off here.
    if (parser.observer() == &reader.mAnnotationObserver)
        parser.setObserver(nullptr);
    // A document that ends inside its assets still moves those read into it.
    if (reader.mAssetsOpen)
        reader.assetsWereRead();
    // What was read before an error stays in the project; nothing is rolled back, so the caller
    // decides about a partly read movie.
    return error;
}

// The asset store is dereferenced at once, so it has to be set in the project before a reader is
// made.
KLMovieProjectReader::KLMovieProjectReader(Project project)
    : mProject(std::move(project)),
      mAssetsReader(*mProject.assets),
      mAnnotationObserver([this](const std::shared_ptr<KLDrawableObject> &drawable) { annotationWasRead(drawable); })
{
}

KLMovieProjectReader::~KLMovieProjectReader() = default;

void KLMovieProjectReader::startParsing(platform::XmlParser &parser, const platform::XmlAttributes &attributes)
{
    mProject.kept->keepProjectAttributes(attributes);
    // Remembered so that finish() can give the parser back to the delegate that had it.
    mParent = parser.delegate();
    // The project element is the bottom of the stack. It stays there until finish(), so back() has
    // an entry to return while children are read.
    mOpen = { Open { kProject, nullptr, 0 } };
    mProject.assets->setDocumentPath(mProject.documentPath);
    parser.setDelegate(this);
}

QString KLMovieProjectReader::originalFolder() const
{
    return mProject.documentPath + QStringLiteral("/Original");
}

std::shared_ptr<KLAsset> KLMovieProjectReader::assetOf(const QString &path) const
{
    // The present path wins; the former one is tried only when no asset has it now. Null comes
    // back when neither is known.
    if (std::shared_ptr<KLAsset> asset = mProject.assets->assetWithPath(path))
        return asset;
    // The project names its assets by the paths they had when it was
    // written; in a document that moved since, those are the former paths.
    return mFormerPaths.value(path);
}

void KLMovieProjectReader::readAssets(platform::XmlParser &parser)
{
    // Up until assetsWereRead(). If the document ends before the closing tag, read() sees the mark
    // and does the moving itself.
    mAssetsOpen = true;
    mAssetsReader.startParsing(parser);
}

void KLMovieProjectReader::assetsWereRead()
{
    mAssetsOpen = false;
    // Relative assets move into this document, where they are now. Every
    // clip of one asset finds it by its former path, not only the first.
    const QList<std::shared_ptr<KLAsset>> assets = mProject.assets->orderedAssets();
    // The paths are noted before setRelativeAssetPath() changes them. The list of assets is held
    // as well, so an index means the same asset on both sides of the call.
    QList<QString> former;
    for (const std::shared_ptr<KLAsset> &asset : assets)
        former.append(asset->path());
    mProject.assets->setRelativeAssetPath();
    // An asset written under /old/a.mov and now at /new/a.mov is entered under /old/a.mov; an
    // asset whose path did not change needs no entry.
    for (qsizetype index = 0; index < assets.size(); ++index)
        if (assets.at(index)->path() != former.at(index))
            mFormerPaths.insert(former.at(index), assets.at(index));
}

void KLMovieProjectReader::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                                 const platform::XmlAttributes &attributes)
{
    Open &parent = mOpen.back();
    // The name is noted before the element is read, so that an unknown element after it can be
    // kept with this one as its place.
    if (parent.name == kProject && kWrittenProjectChildren.contains(elementName))
        mLastProjectChild = elementName;
    std::shared_ptr<KLTimelineObject> object;
    // The element is kept as unknown only if it has neither a reader nor a place among the known
    // containers. A known element whose reader gave no object is left out, not kept.
    if (!dispatch(parser, elementName, attributes, object) && !kKnownContainers.contains(elementName)) {
        keepUnknownElement(parser, elementName, attributes);
    } else {
        // The new element is not on the stack yet, so this counts it for its parent. The count is
        // the place of an unknown sibling that follows.
        ++mOpen.back().knownChildren;
    }
    // Entered with a null object for containers and for elements that made none;
    // keepUnknownElement() passes over such entries when it looks for an owner.
    mOpen.push_back(Open { elementName, object, 0 });
}

bool KLMovieProjectReader::dispatch(platform::XmlParser &parser, const QString &name,
                                    const platform::XmlAttributes &attributes, std::shared_ptr<KLTimelineObject> &object)
{
    if (name == kClip)
        object = readClip(attributes);
    else if (name == kAudioClip)
        object = readAudioClip(attributes);
    else if (name == kAnnotation)
        object = readAnnotation(parser, attributes);
    else if (name == kCrop)
        mProject.manager->canvas().applyCropRectToMovieProject(Values::rectValue(attributes, kCropValue));
    else if (name == kCut)
        object = readCut(attributes);
    else if (name == kAnimation)
        object = readAnimation(attributes);
    else if (name == kInstruction)
        object = readInstruction(attributes);
    else if (name == kTransition)
        object = readTransition(attributes);
    else if (name == kVolumeLevel)
        object = readVolumeLevel(attributes);
    else if (name == kAssetsContainer)
        readAssets(parser);
    else if (name == kMusic)
        object = readMusic(attributes);
    else if (name == kTimelineTrim)
        readTimelineTrim(attributes);
    else if (name == kJoinContainer || name == kTrimContainer)
        passOver(parser, name, attributes);
    else
        return false;
    // Tells that the name was known, not that an object was made: a refused cut or a music file
    // that is absent gives true with a null object.
    return true;
}

void KLMovieProjectReader::parserDidEndElement(platform::XmlParser &parser, const QString &elementName)
{
    if (elementName == kProject) {
        finish(parser, elementName);
        return;
    }
    // An element whose reader kept an end for itself is closed with the next
    // end of its parent: the stack is unwound to the element that ends.
    const auto open = std::find_if(mOpen.rbegin(), mOpen.rend(), [&](const Open &each) { return each.name == elementName; });
    // An end that matches no open element is ignored, and so is one that matches the bottom entry,
    // which must remain. base() points one past the found entry, hence the step back.
    if (open == mOpen.rend() || open.base() - 1 == mOpen.begin())
        return;
    // Entries above the found one go with it. With project, clips, clip and an unknown element
    // open, the end of the clip takes the last two away.
    mOpen.erase(open.base() - 1, mOpen.end());
    if (elementName == kAssetsContainer) {
        assetsWereRead();
    } else if (elementName == kClip) {
        // From here on an animation has no clip to join and is passed over by readAnimation().
        mActiveClip.reset();
    } else if (elementName == kInstruction && mActiveInstruction) {
        // Added at its end and not at its start, because the transitions inside it set its two
        // ends first.
        mProject.manager->addTimelineObject(mActiveInstruction, false);
        mActiveInstruction.reset();
    }
}

void KLMovieProjectReader::finish(platform::XmlParser &parser, const QString &elementName)
{
    // Called while the observer is still in place and before the project is marked as finished.
    mAnnotationObserver.finishReading();
    if (parser.observer() == &mAnnotationObserver)
        parser.setObserver(nullptr);
    mFinished = true;
    mOpen.clear();
    // The delegate is handed back first, then told of the end tag that this reader took in its
    // place. The parent thus sees the project element both open and close.
    parser.setDelegate(mParent);
    if (mParent)
        mParent->parserDidEndElement(parser, elementName);
}

void KLMovieProjectReader::passOver(platform::XmlParser &parser, const QString &name, const platform::XmlAttributes &attributes)
{
    // What an older version kept there is now held by the clips: read past it whole.
    mRecorders.push_back(std::make_unique<platform::XmlElementRecorder>(name, attributes));
    mRecorders.back()->startRecording(parser);
}

void KLMovieProjectReader::keepUnknownElement(platform::XmlParser &parser, const QString &name,
                                              const platform::XmlAttributes &attributes)
{
    auto recorder = std::make_unique<platform::XmlElementRecorder>(name, attributes);
    // The element is shared with the recorder. It is filed before its content is read, and what
    // the recorder adds afterwards is seen through the same pointer.
    const std::shared_ptr<platform::XmlElement> element = recorder->element();
    // The nearest open element that made an object owns the unknown one, even with containers
    // between them. Failing that, it is placed in the project after the last written child, or in
    // its container by count: after two known siblings the count is 2.
    const auto owner = std::find_if(mOpen.rbegin(), mOpen.rend(), [](const Open &each) { return each.object != nullptr; });
    if (owner != mOpen.rend())
        mProject.kept->keepInObject(owner->object, element);
    else if (mOpen.back().name == kProject)
        mProject.kept->keepInProject(mLastProjectChild, element);
    else
        mProject.kept->keepInContainer(mOpen.back().name, mOpen.back().knownChildren, element);
    recorder->startRecording(parser);
    // The recorder moves into the list and stays there to the end of the reader, as the parser may
    // still be using it after this method returns.
    mRecorders.push_back(std::move(recorder));
}

// --- Clips ----------------------------------------------------------------------------------------------

std::shared_ptr<KLTimelineObject> KLMovieProjectReader::readClip(const platform::XmlAttributes &attributes)
{
    // The path may be a present or a former one, see assetOf(). An asset that is not found is
    // passed on as null and the clip is still made.
    const std::shared_ptr<KLMovieClip> clip = KLMovieClip::movieClipWithAsset(assetOf(Values::text(attributes, kPath)));
    // Lets animations nested in the clip element find their clip until its end tag comes.
    mActiveClip = clip;
    // Attributes this reader does not know stay with the clip and are not dropped.
    clip->setInCompatibleProperties(unknownAttributes(attributes, kClipKnownKeys));
    clip->setStart(Values::doubleValue(attributes, kStartTime));
    clip->setDuration(Values::doubleValue(attributes, kDuration));
    clip->setLayerIndex(unsignedValue(attributes, kLayerIndex));
    readClipBounds(*clip, attributes);
    clip->setClipRotationAngle(Values::floatValue(attributes, kClipAngle));
    clip->setVisible(Values::boolValue(attributes, kVisible));
    clip->setTimelineObjectId(Values::text(attributes, kIdentifier));
    clip->setIsOldMovieDocument(Values::boolValue(attributes, kOldMovieDocument));
    clip->setTrackIndex(std::max<qint64>(0, Values::integerValue(attributes, kTrackIndex)));
    clip->setOldFormatAttributes(attributeMap(attributes));
    clip->setJoinMethod(joinMethodOf(attributes));
    readClipTrims(*clip, attributes);
    clip->setFitToCrop(Values::boolValue(attributes, kFitToCrop));
    clip->setLinkGroup(Values::text(attributes, kLinkGroup));
    // Added last, when identifier, bounds and trims are set. A cut read later looks for its clip
    // in the manager by that identifier.
    mProject.manager->edits().addClipUpdatingBounds(clip, false);
    return clip;
}

void KLMovieProjectReader::readClipBounds(KLMovieClip &clip, const platform::XmlAttributes &attributes) const
{
    // The present attribute wins over the older one. With neither of them the clip keeps the
    // bounds it was made with.
    if (attributes.contains(kClipBound)) {
        clip.setFinalBounds(Values::rectValue(attributes, kClipBound));
        return;
    }
    if (!attributes.contains(kOlderBounds))
        return;
    const QRectF bounds = Values::rectValue(attributes, kOlderBounds);
    // isNull() looks at width and height only, so the position is tested too: 10, 0, 0, 0 is taken
    // as written, and only four zeros go on to the fitting.
    if (!bounds.isNull() || bounds.x() != 0 || bounds.y() != 0) {
        clip.setFinalBounds(bounds);
        return;
    }
    // Zero bounds: fitted into the project and centred in it.
    const QRectF project = mProject.manager->originalProjectBounds();
    // The fit keeps the proportions: a clip of 1000 by 500 in a project of 500 by 500 becomes 500
    // by 250 and is centred at y 125.
    const QRectF fitted = KLMovieCanvas::aspectFitRectFor(project, QRectF(QPointF(), clip.originalBounds().size()));
    clip.setFinalBounds(KLMovieCanvas::centeredRectFor(fitted, project));
}

void KLMovieProjectReader::readClipTrims(KLMovieClip &clip, const platform::XmlAttributes &attributes) const
{
    if (const std::shared_ptr<KLAddonTimelineObject> trim = trimOf(attributes, mProject.manager))
        clip.setTrim(trim);
    // Read second, so with both kinds of attributes present this trim replaces the one above. It
    // is written as start and end, the other as start and duration.
    if (attributes.contains(kTimelineTrimStart) && attributes.contains(kTimelineTrimEnd)) {
        std::shared_ptr<KLAddonTimelineObject> trim = KLAddonTimelineObject::makeTrimTimelineObject();
        trim->setTimeManager(mProject.manager);
        trim->setStart(Values::doubleValue(attributes, kTimelineTrimStart));
        trim->setEnd(Values::doubleValue(attributes, kTimelineTrimEnd));
        clip.setTrim(trim);
    }
}

std::shared_ptr<KLTimelineObject> KLMovieProjectReader::readAnimation(const platform::XmlAttributes &attributes)
{
    // An animation outside a clip, or of a type other than 0, makes no object.
    if (!mActiveClip || Values::integerValue(attributes, kAnimationType) != 0)
        return nullptr;
    auto zoom = std::make_shared<KLMovieZoomAnimation>();
    // Relies on readClip() having read the identifier already, as the attributes of the clip come
    // before its children.
    zoom->setParentTimelineObjectId(mActiveClip->timelineObjectId());
    zoom->setStart(Values::doubleValue(attributes, kStartTime));
    zoom->setDuration(Values::doubleValue(attributes, kDuration));
    zoom->setAnimationType(0);
    zoom->setZoomCanvasRect(Values::rectValue(attributes, kZoomRect));
    zoom->setZoomValue(Values::doubleValue(attributes, kZoomValue));
    // The type is read as a decimal and cut to a whole number, so 1.9 gives 1. Negative values
    // become 0 before the cast, which is undefined for them.
    zoom->setZoomType(quint64(std::max(0.0, std::trunc(Values::doubleValue(attributes, kZoomType)))));
    zoom->setTimeManager(mProject.manager);
    mActiveClip->addTimelineAnimationObject(zoom);
    return zoom;
}

// --- Sound ----------------------------------------------------------------------------------------------

std::shared_ptr<KLTimelineObject> KLMovieProjectReader::readAudioClip(const platform::XmlAttributes &attributes)
{
    std::shared_ptr<KLAsset> asset = assetOf(Values::text(attributes, kPath));
    // A path that leads to no asset falls back to the asset of the movie itself.
    if (!asset)
        asset = assetOf(mProject.moviePath);
    const qint64 index = Values::integerValue(attributes, kAssetTrackIndex);
    const std::shared_ptr<platform::MediaAsset> media = asset ? asset->avAsset() : nullptr;
    const QList<platform::MediaTrack> tracks = media ? media->tracksWithKind(platform::MediaKind::Audio) : QList<platform::MediaTrack>();
    // The index counts the sound tracks of the media, not all its tracks: with two of them, 0 and
    // 1 are taken and 2 is left out. Without an asset or media the list is empty and the clip is
    // left out whatever its index.
    if (index < 0 || index >= tracks.size()) {
        qCInfo(lcMovieModel) << "An audio clip of track" << index << "of" << Values::text(attributes, kPath)
                             << "is left out: the media has no such sound track";
        return nullptr;
    }
    auto track = std::make_shared<KLAudioTrack>(asset, tracks.at(index));
    track->setTrackIndex(std::max<qint64>(0, Values::integerValue(attributes, kTrackIndex)));
    // Keeps the number of the sound track within its media; the track index above is the row on
    // the timeline.
    track->setChildIndex(index);
    track->setTrackTitle(Values::text(attributes, kTrackTitle));
    track->setStart(Values::doubleValue(attributes, kStartTime));
    track->setDuration(Values::doubleValue(attributes, kDuration));
    track->setTimelineObjectId(Values::text(attributes, kIdentifier));
    track->setKeyTimelineObjectId(Values::text(attributes, kKeyTimelineObjectId));
    if (const std::shared_ptr<KLAddonTimelineObject> trim = trimOf(attributes, mProject.manager))
        track->setTrim(trim);
    track->setVolume(Values::floatValue(attributes, kVolume));
    track->setFadeInDuration(Values::floatValue(attributes, kFadeIn));
    track->setFadeOutDuration(Values::floatValue(attributes, kFadeOut));
    track->setIsHidden(Values::boolValue(attributes, kHidden));
    mProject.manager->addTimelineObject(track, false);
    return track;
}

std::shared_ptr<KLTimelineObject> KLMovieProjectReader::readVolumeLevel(const platform::XmlAttributes &attributes)
{
    auto level = std::make_shared<KLVolumeLevelObject>();
    level->setTimeManager(mProject.manager);
    level->setStart(Values::doubleValue(attributes, kStartTime));
    level->setDuration(Values::doubleValue(attributes, kDuration));
    level->setVolume(float(Values::floatValue(attributes, kVolume)));
    level->setChildIndex(Values::integerValue(attributes, kChildIndex));
    // Only stored here: unlike a cut, a volume level is added without a check that its parent is
    // in the project.
    level->setParentTimelineObjectId(Values::text(attributes, kParentId));
    level->setInCompatibleProperties(unknownAttributes(attributes, kVolumeLevelKnownKeys));
    mProject.manager->addTimelineObject(level, false);
    return level;
}

std::shared_ptr<KLTimelineObject> KLMovieProjectReader::readMusic(const platform::XmlAttributes &attributes)
{
    const std::optional<QString> path = attributes.value(kMusicPath);
    const std::shared_ptr<KLAsset> asset = path ? assetOf(*path) : nullptr;
    // Both are needed, an asset for the path and a regular file on disk; a folder in its place is
    // refused too.
    if (!asset || !QFileInfo(asset->path()).isFile()) {
        qCInfo(lcMovieModel) << "The background music" << path.value_or(QString()) << "is left out: its file is not there";
        return nullptr;
    }
    const std::shared_ptr<platform::MediaAsset> media = asset->avAsset();
    const QList<platform::MediaTrack> tracks = media ? media->tracksWithKind(platform::MediaKind::Audio) : QList<platform::MediaTrack>();
    // The first sound track is used. A file without one still gives a music object, with no track
    // in it, so the entry is not lost on reading.
    auto music = std::make_shared<KLBackGroundAudioTrack>(asset, tracks.isEmpty() ? std::nullopt : std::optional(tracks.first()));
    music->setFadeInDuration(Values::floatValue(attributes, kFadeIn));
    music->setFadeOutDuration(Values::floatValue(attributes, kFadeOut));
    music->setVolume(Values::floatValue(attributes, kVolume));
    music->setLoop(Values::boolValue(attributes, kMusicLoop));
    music->setAssetPath(asset->path());
    music->setTimelineObjectId(Values::text(attributes, kIdentifier));
    mProject.manager->addTimelineObject(music, false);
    return music;
}

// --- Attached objects --------------------------------------------------------------------------------------

std::shared_ptr<KLTimelineObject> KLMovieProjectReader::readCut(const platform::XmlAttributes &attributes)
{
    std::shared_ptr<KLAddonTimelineObject> cut = KLAddonTimelineObject::makeCutTimelineObject();
    cut->setStart(Values::doubleValue(attributes, kStartTime));
    cut->setDuration(Values::doubleValue(attributes, kDuration));
    cut->setTimeManager(mProject.manager);
    QString parentId = Values::text(attributes, kParentId);
    // The clip is looked up by the cut itself, so its times and manager must be set by now. An
    // attribute that is present but empty does not start this search.
    if (!attributes.contains(kParentId))
        if (const std::shared_ptr<KLMovieClip> clip = mProject.manager->getMovieClipForTimelineObject(*cut))
            parentId = clip->timelineObjectId();
    cut->setParentTimelineObjectId(parentId);
    const std::shared_ptr<KLPrimaryTimelineObject> parent = mProject.manager->queries().timelineObjectWithIdentifier(parentId);
    // The parent has to be read already: a cut that comes before its clip in the document is left
    // out.
    if (!parent || !mProject.manager->acceptsObject(*cut)) {
        qCInfo(lcMovieModel) << "A cut of" << parentId << "is left out: its clip is not in the project";
        return nullptr;
    }
    // The cut is given to its parent directly and not through addTimelineObject(), as the other
    // objects are.
    parent->addCut(cut);
    return cut;
}

std::shared_ptr<KLTimelineObject> KLMovieProjectReader::readInstruction(const platform::XmlAttributes &attributes)
{
    auto instruction = std::make_shared<KLMovieTransitionInstruction>();
    instruction->setTransitionType(unsignedValue(attributes, kTransitionType));
    instruction->setDuration(Values::doubleValue(attributes, kDuration));
    instruction->setParentTimelineObjectId(Values::text(attributes, kParentId));
    instruction->setInstructionID(Values::text(attributes, kInstructionId));
    instruction->setTimeManager(mProject.manager);
    // Open to the transitions nested in it; parserDidEndElement() adds it to the project and lets
    // go of it.
    mActiveInstruction = instruction;
    return instruction;
}

std::shared_ptr<KLTimelineObject> KLMovieProjectReader::readTransition(const platform::XmlAttributes &attributes)
{
    auto end = std::make_shared<KLMovieTransitionObject>();
    // Null for a transition outside an instruction; it is still read and added, but keeps the type
    // it was made with.
    end->setInstruction(mActiveInstruction);
    end->setParentTimelineObjectId(Values::text(attributes, kParentId));
    end->setSecondaryClipId(Values::text(attributes, kDestinationId));
    end->setInstructionID(Values::text(attributes, kInstructionId));
    end->setStart(Values::floatValue(attributes, kStartTime));
    end->setDuration(Values::floatValue(attributes, kDuration));
    end->setAlignmentType(unsignedValue(attributes, kAlignment));
    end->setInCompatibleProperties(unknownAttributes(attributes, kTransitionKnownKeys));
    if (mActiveInstruction) {
        end->setTransitionType(mActiveInstruction->transitionType());
        // The alignment read above decides which end of the instruction this is. With another
        // value the transition refers to the instruction without being one of its ends.
        if (end->alignmentType() == KLMovieTransitionObject::kBeginAlignment)
            mActiveInstruction->setBeginTransition(end);
        else if (end->alignmentType() == KLMovieTransitionObject::kEndAlignment)
            mActiveInstruction->setEndTransition(end);
    }
    mProject.manager->addTimelineObject(end, false);
    return end;
}

void KLMovieProjectReader::readTimelineTrim(const platform::XmlAttributes &attributes)
{
    auto trim = std::make_shared<KLMovieTimelineObject>(0.0, 0.0, kKLTrimObjectType);
    trim->setStart(Values::doubleValue(attributes, kStartTime));
    trim->setDuration(Values::doubleValue(attributes, kDuration));
    // Belongs to the movie and not to a clip, so it goes to the manager and no object is returned.
    // Unknown elements inside it are therefore kept by container.
    mProject.manager->setTimelineTrim(trim);
}

// --- Annotations ---------------------------------------------------------------------------------------------

std::shared_ptr<KLTimelineObject> KLMovieProjectReader::readAnnotation(platform::XmlParser &parser,
                                                                       const platform::XmlAttributes &attributes)
{
    auto annotation = std::make_shared<KLMovieAnnotation>();
    annotation->setTimeManager(mProject.manager);
    annotation->setKeyTimelineObjectId(Values::text(attributes, kKeyTimelineObjectId));
    annotation->setTimelineObjectId(Values::text(attributes, kTimelineObjectId));
    annotation->setIsTopmost(Values::boolValue(attributes, kTopmost));
    annotation->setTrackIndex(std::max<qint64>(0, Values::integerValue(attributes, kAnnotationTrackIndex)));
    annotation->setStart(Values::doubleValue(attributes, kStartTime));
    annotation->setDuration(Values::doubleValue(attributes, kDuration));
    // Only the classes of the annotation model's registry; another name
    // gives an annotation that keeps its element as it was written.
    const std::shared_ptr<KLDrawableObject> drawable = KLDrawableObject::objectForAnnotationElement(attributes);
    drawable->setCurrentUndoManager(mProject.undoManager);
    drawable->setXMLVersionNumber(mProject.version);
    if (const auto image = std::dynamic_pointer_cast<KLImageObject>(drawable)) {
        // The folder is set before the name. A refused name is logged and the annotation is read
        // on without it.
        image->setImagePath(originalFolder());
        if (const std::optional<QString> name = attributes.value(kImageFileName); name && !image->setImageName(*name))
            qCWarning(lcMovieModel) << "The image name" << *name << "of an annotation is refused: it is no plain file name";
    }
    // The drawable is read after this method returns, so the annotation waits here with its
    // attributes, which annotationWasRead() needs for the trim. There is room for one at a time,
    // and it is set before the drawable gets the parser.
    mPendingAnnotation = PendingAnnotation { annotation, attributes };
    // It reads (or records) its element while it holds the parser: kept alive for the whole read.
    mAnnotationsRead.push_back(drawable);
    drawable->startParsing(parser, this);
    // The observer reports the drawable to annotationWasRead() through the callback given in the
    // constructor.
    mAnnotationObserver.annotationStarted(parser, drawable, attributes, this);
    // Returned for the stack of open elements, although it is not in the project yet and may still
    // be dropped.
    return annotation;
}

void KLMovieProjectReader::annotationWasRead(const std::shared_ptr<KLDrawableObject> &drawable)
{
    // Without a waiting annotation there is nothing to complete, so a repeated report does not add
    // the annotation twice.
    if (!mPendingAnnotation)
        return;
    // Taken out and cleared before anything else is called, so that the slot is free again on
    // every way out below.
    const PendingAnnotation pending = std::move(*mPendingAnnotation);
    mPendingAnnotation.reset();
    if (!drawable)
        return;
    // The element is kept as it was written and the waiting annotation is dropped, so the project
    // gets no annotation that it could not show.
    if (const auto incompatible = std::dynamic_pointer_cast<KLIncompatibleAnnotation>(drawable)) {
        mProject.kept->keepAnnotation(incompatible->element());
        return;
    }
    // Drawable and trim are set before the annotation is added, so the manager receives it
    // complete.
    pending.annotation->setAnnotation(drawable);
    if (const std::shared_ptr<KLAddonTimelineObject> trim = trimOf(pending.attributes, mProject.manager))
        pending.annotation->setTrim(trim);
    mProject.manager->addTimelineObject(pending.annotation, false);
}
