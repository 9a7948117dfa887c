/*
 * Builds the XML tree of a movie project from the time manager and the assets, and weaves in the
 * content held in the kept object. write() drives it: it runs one factory per section in a fixed
 * order, passes the result through withKeptElements(), and attaches it to the project element. The
 * factories create elements through the writer and fill them with text from KLMovieProjectValues
 * or with numbers in a QVariant. Kept content returns at four levels: project attributes and
 * elements, children of a section, and attributes and children of a single object.
 */
#include "shared/movie/KLMovieProjectWriter.h"

#include "MovieProjectNames.h"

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

#include "shared/annotations/KLDrawableObject.h"

#include <functional>

using namespace projectxml;

namespace {

using Values = KLMovieProjectValues;

// Values from 3 upward share the name "None", so the number itself cannot be recovered from the
// text for them.
QString joinName(quint64 method)
{
    switch (method) {
    case 0:
        return QStringLiteral("Center");
    case 1:
        return QStringLiteral("Fit");
    case 2:
        return QStringLiteral("Fill");
    default:
        return QStringLiteral("None");
    }
}

// The sound settings are read back in single precision: written so, a
// second save writes the same text.
QVariant singlePrecision(double value)
{
    // For example 0.1 becomes about 0.1000000015 as a float, and narrowing that again changes
    // nothing, so the value is stable from the first save on.
    return QVariant(float(value));
}

// Without a trim neither attribute is written, so an untrimmed object differs from one whose trim
// starts at 0. Annotations and audio clips share this; clip() writes its own set because it adds a
// second pair.
void writeTrim(const KLXmlWriter &writer, const KLPrimaryTimelineObject &object, const KLXmlWriter::Element &element)
{
    if (const std::shared_ptr<KLAddonTimelineObject> trim = object.timelineTrim()) {
        writer.setStringAttribute(kTrimStart, Values::fixed(trim->start()), element);
        writer.setStringAttribute(kTrimDuration, Values::fixed(trim->duration()), element);
    }
}

// Both ends of a transition carry the same attributes and differ only in the order of the last
// two: transitions() passes false for the begin end, giving duration then start, and true for the
// other, giving start then duration.
void writeTransitionEnd(const KLXmlWriter &writer, const KLMovieTransitionObject &end, bool startFirst,
                        const KLXmlWriter::Element &element)
{
    writer.setStringAttribute(kDestinationId, end.secondaryClipId(), element);
    writer.setNumberAttribute(kAlignment, QVariant(qulonglong(end.alignmentType())), element);
    writer.setStringAttribute(kInstructionId, end.instructionID(), element);
    writer.setStringAttribute(kParentId, end.parentTimelineObjectId(), element);
    // Wrapped in lambdas so that the two branches below can swap the order without repeating how
    // the value is narrowed.
    const auto start = [&] { writer.setNumberAttribute(kStartTime, singlePrecision(end.start()), element); };
    const auto duration = [&] { writer.setNumberAttribute(kDuration, singlePrecision(end.duration()), element); };
    if (startFirst) {
        start();
        duration();
    } else {
        duration();
        start();
    }
}

// The levels themselves, in the order of the query's copies.
QList<std::shared_ptr<KLVolumeLevelObject>> levelsOfAllTracks(const KLMovieTimeManager &manager)
{
    // Grouped by track: two levels on the first track and one on the second give a list of three
    // in that order. The pointers are the tracks' own, which matters because volumeLevels() asks
    // for kept elements with the very object it writes.
    QList<std::shared_ptr<KLVolumeLevelObject>> levels;
    for (const std::shared_ptr<KLAudioTrack> &track : manager.queries().audioTracks())
        levels += track->volumeLevels();
    return levels;
}

} // namespace

KLMovieProjectWriter::KLMovieProjectWriter(const KLMovieTimeManager &manager, const KLAssetsManager &assets,
                                           const KLMovieProjectKeptContent &kept)
    : mManager(manager), mAssets(assets), mKept(kept)
{
}

// Expects a project element that already exists and appends to it. The order of the steps is the
// order in the document, so a new section has to be placed in the table below where it should
// appear.
void KLMovieProjectWriter::write(const KLXmlWriter &writer, const Element &project) const
{
    for (const platform::XmlAttributes::Attribute &attribute : mKept.projectAttributes().items())
        writer.setStringAttribute(attribute.name, attribute.value, project);
    // A local copy, because entries are erased as they are placed. The kept content itself stays
    // whole, and the same writer can write again.
    QList<KLMovieProjectKeptContent::Placed> kept = mKept.projectElements();
    // Attaches the entries recorded as following the named element and removes them from the list,
    // so that none is written twice. Entries with the same neighbour keep their relative order.
    const auto keptAfter = [&](const QString &name) {
        for (auto placed = kept.begin(); placed != kept.end();) {
            if (placed->afterElement == name) {
                writer.setParentElement(placed->element, project);
                // erase() returns the entry after the removed one, so the iterator must not be
                // advanced as well; doing both would skip an entry.
                placed = kept.erase(placed);
            } else {
                ++placed;
            }
        }
    };
    // Runs before the first section, so whatever is recorded without a preceding element ends up
    // ahead of the assets.
    keptAfter(QString());
    // The name in a pair is what keptAfter() compares with, so it has to match the element its
    // factory creates. The factories are called one at a time in the loop below, while the writer
    // they capture by reference is still alive.
    const std::pair<QString, std::function<Element()>> containers[] = {
        { kAssetsContainer, [&] { return assets(writer); } },
        { kClipContainer, [&] { return clips(writer); } },
        { kAnnotationContainer, [&] { return annotations(writer); } },
        { kCutContainer, [&] { return cuts(writer); } },
        { kTimelineTrim, [&] { return timelineTrim(writer); } },
        { kCropContainer, [&] { return crop(writer); } },
        { kAudioClipContainer, [&] { return audioClips(writer); } },
        { kMusicContainer, [&] { return music(writer); } },
        { kVolumeLevelContainer, [&] { return volumeLevels(writer); } },
        { kTransitionContainer, [&] { return transitions(writer); } },
    };
    for (const auto &[name, make] : containers) {
        // A null result means the section is left out, which timelineTrim() uses when there is no
        // trim. The other factories return a container even if it is empty.
        if (const Element container = make())
            writer.setParentElement(withKeptElements(container), project);
        // Called even when the section was left out, so elements that followed the timeline trim
        // still land ahead of the crop container.
        keptAfter(name);
    }
    // Those whose neighbour is no longer written (a trim taken away) close the project.
    for (const KLMovieProjectKeptContent::Placed &placed : kept)
        writer.setParentElement(placed.element, project);
}

// Merges kept children into a section by position. An entry's afterCount says how many of the
// section's own children come before it. With own children A, B, C and kept X at 1 and Y at 5, the
// result is A, X, B, C, Y.
KLMovieProjectWriter::Element KLMovieProjectWriter::withKeptElements(const Element &filled) const
{
    const QList<KLMovieProjectKeptContent::Placed> kept = mKept.containerElements(filled->name());
    if (kept.isEmpty())
        return filled;
    // Children are only ever added at the end here, so placing something between existing ones
    // takes a new element with the same name and attributes. The filled one is left as it was.
    auto container = std::make_shared<platform::XmlElement>(filled->name(), filled->attributes());
    const QList<Element> own = filled->elements();
    qsizetype next = 0;
    // Goes one step past the last own child so that an entry whose count equals the number of
    // children is placed too.
    for (qsizetype index = 0; index <= own.size(); ++index) {
        // The index `next` only moves forward, so the kept list has to be sorted by afterCount.
        // With counts 2 and 0, the second entry would have to wait behind the first.
        for (; next < kept.size() && kept.at(next).afterCount <= index; ++next)
            container->addChild(kept.at(next).element);
        if (index < own.size())
            container->addChild(own.at(index));
    }
    // Entries with a count larger than the section now has children, for instance after clips were
    // deleted, go to the end instead of being lost.
    for (; next < kept.size(); ++next)
        container->addChild(kept.at(next).element);
    return container;
}

// Looks the elements up by the timeline object itself, so callers must pass the object that the
// content was kept for, not a copy. The callers do this after their own children are attached,
// which puts kept ones last.
void KLMovieProjectWriter::appendKeptElements(const KLXmlWriter &writer, const KLTimelineObject &object,
                                              const Element &element) const
{
    for (const Element &kept : mKept.objectElements(object))
        writer.setParentElement(kept, element);
}

// Adds attributes that this writer does not produce itself. A name in `written` is held back even
// if the caller left that attribute out this time, so a stale value cannot return through the map.
void KLMovieProjectWriter::writeKeptAttributes(const KLXmlWriter &writer, const QMap<QString, QString> &attributes,
                                               const QStringList &written, const Element &element)
{
    // The second test guards names that are already on the element but absent from the list. QMap
    // iterates in key order, so the attributes come out in the same order on every save.
    for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute)
        if (!written.contains(attribute.key()) && !element->attributes().contains(attribute.key()))
            writer.setStringAttribute(attribute.key(), attribute.value(), element);
}

// Follows the order given by the asset manager. Clips and audio tracks refer to an asset by
// writing the same path that is written here.
KLMovieProjectWriter::Element KLMovieProjectWriter::assets(const KLXmlWriter &writer) const
{
    const Element container = writer.createElement(kAssetsContainer);
    for (const std::shared_ptr<KLAsset> &asset : mAssets.orderedAssets()) {
        const Element element = writer.createElement(kAsset);
        writer.setStringAttribute(kType, Values::integer(qint64(asset->type())), element);
        writer.setStringAttribute(kAssetPath, asset->path(), element);
        // Written as a word; KLMovieProjectValues::boolValue() tells the two apart by their first
        // letter.
        writer.setStringAttribute(kRelative, asset->isRelativePath() ? QStringLiteral("YES") : QStringLiteral("NO"), element);
        writer.setStringAttribute(kRelativePath, asset->relativePath(), element);
        writer.setStringAttribute(kRealDuration, Values::fixed(asset->duration()), element);
        // The bytes are binary, so they go into the attribute as Base64. That text is plain ASCII,
        // which makes the Latin-1 conversion lossless. Without data the attribute is omitted.
        if (!asset->bookmarkData().isEmpty())
            writer.setStringAttribute(kBookmark, QString::fromLatin1(asset->bookmarkData().toBase64()), element);
        writer.setParentElement(element, container);
    }
    return container;
}

KLMovieProjectWriter::Element KLMovieProjectWriter::clips(const KLXmlWriter &writer) const
{
    const Element container = writer.createElement(kClipContainer);
    for (const std::shared_ptr<KLMovieClip> &each : mManager.queries().movieClips())
        writer.setParentElement(clip(writer, *each), container);
    return container;
}

// Writes one clip with its attributes, then the animation container, then kept elements. Times,
// bounds and the angle go out as formatted text, while flags and the layer index are handed over
// as numbers.
KLMovieProjectWriter::Element KLMovieProjectWriter::clip(const KLXmlWriter &writer, const KLMovieClip &clip) const
{
    const Element element = writer.createElement(kClip);
    writer.setStringAttribute(kStartTime, Values::fixed(clip.start()), element);
    writer.setStringAttribute(kDuration, Values::fixed(clip.duration()), element);
    writer.setStringAttribute(kType, Values::integer(qint64(clip.type())), element);
    // A clip without an asset still gets the attribute, with empty text.
    writer.setStringAttribute(kPath, clip.asset() ? clip.asset()->path() : QString(), element);
    writer.setStringAttribute(kClipVersion, KLMovieClip::kMovieClipVersion, element);
    writer.setStringAttribute(kIdentifier, clip.timelineObjectId(), element);
    // Runs while the join, trim and later attributes are not yet on the element, so only
    // kClipKnownKeys can keep the map from supplying them. An attribute newly written below this
    // point belongs in that list as well.
    writeKeptAttributes(writer, clip.inCompatibleProperties(), kClipKnownKeys, element);
    writer.setStringAttribute(kJoin, joinName(clip.joinMethod()), element);
    // The same trim is stored twice: once as start and duration, once as start and end. Both pairs
    // come from one object, so they must be changed together to stay in agreement.
    if (const std::shared_ptr<KLAddonTimelineObject> trim = clip.trim()) {
        writer.setStringAttribute(kTrimStart, Values::fixed(trim->start()), element);
        writer.setStringAttribute(kTrimDuration, Values::fixed(trim->duration()), element);
        writer.setStringAttribute(kTimelineTrimStart, Values::fixed(trim->start()), element);
        writer.setStringAttribute(kTimelineTrimEnd, Values::fixed(trim->end()), element);
    }
    writer.setNumberAttribute(kFitToCrop, QVariant(clip.fitToCrop()), element);
    writer.setNumberAttribute(kLayerIndex, QVariant(qulonglong(clip.layerIndex())), element);
    writer.setNumberAttribute(kVisible, QVariant(clip.visible()), element);
    writer.setStringAttribute(kClipBound, Values::rect(clip.finalBounds()), element);
    writer.setStringAttribute(kClipAngle, Values::fixed(clip.clipRotationAngle()), element);
    writer.setStringAttribute(kOldMovieDocument, Values::integer(clip.isOldMovieDocument() ? 1 : 0), element);
    writer.setStringAttribute(kTrackIndex, Values::integer(clip.trackIndex()), element);
    // Clips outside a group carry no attribute at all, rather than an empty one.
    if (!clip.linkGroup().isEmpty())
        writer.setStringAttribute(kLinkGroup, clip.linkGroup(), element);
    // The container is attached even for a clip without animations, so it is present in every clip
    // element.
    writer.setParentElement(animations(writer, clip), element);
    appendKeptElements(writer, clip, element);
    return element;
}

KLMovieProjectWriter::Element KLMovieProjectWriter::animations(const KLXmlWriter &writer, const KLMovieClip &clip) const
{
    const Element container = writer.createElement(kAnimationContainer);
    for (const std::shared_ptr<KLMovieAnimation> &animation : clip.timelineAnimationObjects()) {
        const Element element = writer.createElement(kAnimation);
        writer.setNumberAttribute(kStartTime, QVariant(animation->start()), element);
        writer.setNumberAttribute(kDuration, QVariant(animation->duration()), element);
        writer.setNumberAttribute(kType, QVariant(qulonglong(animation->type())), element);
        writer.setNumberAttribute(kAnimationType, QVariant(qulonglong(animation->animationType())), element);
        // Gives null for an animation of another class, which the next test relies on before it
        // reads the zoom values.
        const auto zoom = std::dynamic_pointer_cast<KLMovieZoomAnimation>(animation);
        // Both conditions are needed: the object must be a zoom animation and its animation type
        // must be 0. A zoom object with another type is written with the four common attributes
        // only.
        if (zoom && animation->animationType() == 0) {
            writer.setNumberAttribute(kZoomValue, QVariant(zoom->zoomValue()), element);
            writer.setNumberAttribute(kZoomType, QVariant(qulonglong(zoom->zoomType())), element);
            writer.setStringAttribute(kZoomRect, Values::rect(zoom->zoomCanvasRect()), element);
        }
        writer.setParentElement(element, container);
    }
    return container;
}

// Kept annotations go in first, followed by those of the timeline. When write() later merges kept
// children into this container, afterCount is measured against both groups together.
KLMovieProjectWriter::Element KLMovieProjectWriter::annotations(const KLXmlWriter &writer) const
{
    const Element container = writer.createElement(kAnnotationContainer);
    for (const Element &kept : mKept.annotations())
        writer.setParentElement(kept, container);
    // Three conditions let an annotation through: the right object type, a drawable that exists,
    // and a drawable that can be archived. The rest are left out without notice.
    for (const std::shared_ptr<KLMovieAnnotation> &each : mManager.queries().annotations())
        if (each->type() == kKLAnnotationObjectType && each->annotation() && each->annotation()->isArchivable())
            writer.setParentElement(annotation(writer, *each), container);
    return container;
}

// Expects an annotation that passed the filter in annotations(): the drawable is used here without
// a null test, so any new caller has to check it first.
KLMovieProjectWriter::Element KLMovieProjectWriter::annotation(const KLXmlWriter &writer, const KLMovieAnnotation &annotation) const
{
    const std::shared_ptr<KLDrawableObject> drawable = annotation.annotation();
    const Element element = writer.createElement(kAnnotation);
    writer.setStringAttribute(kClassName, drawable->className(), element);
    writer.setStringAttribute(kToolId, drawable->toolId(), element);
    writer.setStringAttribute(kStartTime, Values::fixed(annotation.start()), element);
    writer.setStringAttribute(kDuration, Values::fixed(annotation.duration()), element);
    writer.setStringAttribute(kType, Values::integer(qint64(annotation.type())), element);
    writer.setStringAttribute(kTimelineObjectId, annotation.timelineObjectId(), element);
    // The key is written only for keyed annotations, so its presence marks them. Audio clips
    // follow the same rule.
    if (annotation.isKeyed())
        writer.setStringAttribute(kKeyTimelineObjectId, annotation.keyTimelineObjectId(), element);
    writer.setStringAttribute(kAnnotationTrackIndex, Values::integer(annotation.trackIndex()), element);
    writer.setStringAttribute(kTopmost, Values::integer(annotation.isTopmost() ? 1 : 0), element);
    writeTrim(writer, annotation, element);
    // The drawable adds its own data to the element that already holds the timeline attributes,
    // and kept elements follow after it.
    drawable->serializeWithObject(writer, element);
    appendKeptElements(writer, annotation, element);
    return element;
}

// Collects the cuts of all primary objects in one flat container. An object with two cuts and
// another with one give three elements, and objects without cuts add nothing.
KLMovieProjectWriter::Element KLMovieProjectWriter::cuts(const KLXmlWriter &writer) const
{
    const Element container = writer.createElement(kCutContainer);
    // The cuts themselves, not the query's copies: what was kept stays on them.
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : mManager.queries().primaryTimelineObjects()) {
        for (const std::shared_ptr<KLAddonTimelineObject> &cut : object->cuts()) {
            const Element element = writer.createElement(kCut);
            writer.setNumberAttribute(kStartTime, QVariant(cut->start()), element);
            writer.setNumberAttribute(kDuration, QVariant(cut->duration()), element);
            writer.setNumberAttribute(kType, QVariant(qulonglong(cut->type())), element);
            // The only link from a cut back to its object, since the nesting is lost in the flat
            // container. It is taken from the owner in the outer loop, not from the cut.
            writer.setStringAttribute(kParentId, object->timelineObjectId(), element);
            appendKeptElements(writer, *cut, element);
            writer.setParentElement(element, container);
        }
    }
    return container;
}

// Unlike the other sections this is a single element without a container around it. Null tells
// write() to leave it out when the timeline has no trim.
KLMovieProjectWriter::Element KLMovieProjectWriter::timelineTrim(const KLXmlWriter &writer) const
{
    const std::shared_ptr<KLMovieTimelineObject> trim = mManager.timelineTrim();
    if (!trim)
        return nullptr;
    const Element element = writer.createElement(kTimelineTrim);
    writer.setNumberAttribute(kStartTime, QVariant(trim->start()), element);
    writer.setNumberAttribute(kDuration, QVariant(trim->duration()), element);
    return element;
}

// Holds exactly one crop element, written whether or not the project was cropped, with the bounds
// in the form that Values::rect() gives.
KLMovieProjectWriter::Element KLMovieProjectWriter::crop(const KLXmlWriter &writer) const
{
    const Element container = writer.createElement(kCropContainer);
    const Element element = writer.createElement(kCrop);
    writer.setStringAttribute(kCropValue, Values::rect(mManager.finalProjectBounds()), element);
    writer.setParentElement(element, container);
    return container;
}

// Much like clip(), but with fixed-format times next to single precision sound settings, and with
// no step for unknown attributes: only child elements are carried over for a track.
KLMovieProjectWriter::Element KLMovieProjectWriter::audioClips(const KLXmlWriter &writer) const
{
    const Element container = writer.createElement(kAudioClipContainer);
    for (const std::shared_ptr<KLAudioTrack> &track : mManager.queries().audioTracks()) {
        const Element element = writer.createElement(kAudioClip);
        writer.setStringAttribute(kStartTime, Values::fixed(track->start()), element);
        writer.setStringAttribute(kDuration, Values::fixed(track->duration()), element);
        writer.setStringAttribute(kType, Values::integer(qint64(track->type())), element);
        // As with clips, a track without an asset gets an empty path.
        writer.setStringAttribute(kPath, track->audioAsset() ? track->audioAsset()->path() : QString(), element);
        writer.setStringAttribute(kClipVersion, KLMovieClip::kMovieClipVersion, element);
        writer.setStringAttribute(kIdentifier, track->timelineObjectId(), element);
        if (track->isKeyed())
            writer.setStringAttribute(kKeyTimelineObjectId, track->keyTimelineObjectId(), element);
        writeTrim(writer, *track, element);
        // Two different indexes are stored: childIndex() goes to the asset track attribute, and
        // trackIndex() to the same attribute name that clips use.
        writer.setStringAttribute(kAssetTrackIndex, Values::integer(track->childIndex()), element);
        writer.setStringAttribute(kTrackIndex, Values::integer(track->trackIndex()), element);
        writer.setStringAttribute(kTrackTitle, track->trackTitle(), element);
        // Fades and volume are narrowed to float before they are handed over, while the start and
        // duration above keep double precision.
        writer.setNumberAttribute(kFadeIn, singlePrecision(track->fadeInDuration()), element);
        writer.setNumberAttribute(kFadeOut, singlePrecision(track->fadeOutDuration()), element);
        writer.setNumberAttribute(kVolume, singlePrecision(track->volume()), element);
        writer.setNumberAttribute(kHidden, QVariant(track->isHidden()), element);
        appendKeptElements(writer, *track, element);
        writer.setParentElement(element, container);
    }
    return container;
}

// Writes at most one element, for the first background track. With no track the empty container is
// returned and still written.
KLMovieProjectWriter::Element KLMovieProjectWriter::music(const KLXmlWriter &writer) const
{
    const Element container = writer.createElement(kMusicContainer);
    const QList<std::shared_ptr<KLBackGroundAudioTrack>> all = mManager.queries().bgAudioTracks();
    if (all.isEmpty())
        return container;
    // A reference into the list, so `all` has to stay a named local: it holds the shared pointer
    // that keeps the track alive until the function returns.
    const KLBackGroundAudioTrack &music = *all.first();
    const Element element = writer.createElement(kMusic);
    writer.setStringAttribute(kMusicPath, music.assetPath(), element);
    // Narrowed to float like the sound settings of audio clips, but written as fixed-format text
    // instead of a number. The value widens back to double for fixed() without changing.
    writer.setStringAttribute(kFadeIn, Values::fixed(float(music.fadeInDuration())), element);
    writer.setStringAttribute(kFadeOut, Values::fixed(float(music.fadeOutDuration())), element);
    writer.setStringAttribute(kVolume, Values::fixed(float(music.volume())), element);
    writer.setNumberAttribute(kType, QVariant(qulonglong(music.type())), element);
    writer.setNumberAttribute(kMusicLoop, QVariant(music.loop()), element);
    // A track without an identifier gets no attribute, rather than an empty one.
    if (!music.timelineObjectId().isEmpty())
        writer.setStringAttribute(kIdentifier, music.timelineObjectId(), element);
    appendKeptElements(writer, music, element);
    writer.setParentElement(element, container);
    return container;
}

// Flattens the levels of all tracks into one container, where the parent identifier records the
// track. Volume and times keep double precision here, unlike the volume of the track itself.
KLMovieProjectWriter::Element KLMovieProjectWriter::volumeLevels(const KLXmlWriter &writer) const
{
    const Element container = writer.createElement(kVolumeLevelContainer);
    for (const std::shared_ptr<KLVolumeLevelObject> &level : levelsOfAllTracks(mManager)) {
        const Element element = writer.createElement(kVolumeLevel);
        writer.setNumberAttribute(kStartTime, QVariant(level->start()), element);
        writer.setNumberAttribute(kDuration, QVariant(level->duration()), element);
        writer.setNumberAttribute(kVolume, QVariant(level->volume()), element);
        // Cast to a signed type, so a negative index would keep its sign; the type values
        // elsewhere are cast to unsigned.
        writer.setNumberAttribute(kChildIndex, QVariant(qlonglong(level->childIndex())), element);
        writer.setStringAttribute(kParentId, level->parentTimelineObjectId(), element);
        // Comes after the level's own attributes, so both the list and the attributes already on
        // the element hold back duplicates.
        writeKeptAttributes(writer, level->inCompatibleProperties(), kVolumeLevelKnownKeys, element);
        appendKeptElements(writer, *level, element);
        writer.setParentElement(element, container);
    }
    return container;
}

// Writes an element per instruction with up to two children, one for each end of the transition.
// The instruction identifier appears on the parent and again on the children.
KLMovieProjectWriter::Element KLMovieProjectWriter::transitions(const KLXmlWriter &writer) const
{
    const Element container = writer.createElement(kTransitionContainer);
    for (const std::shared_ptr<KLMovieTransitionInstruction> &instruction : mManager.queries().transitionInstructions()) {
        const Element element = writer.createElement(kInstruction);
        writer.setNumberAttribute(kDuration, QVariant(instruction->duration()), element);
        writer.setNumberAttribute(kType, QVariant(qulonglong(instruction->type())), element);
        writer.setNumberAttribute(kTransitionType, QVariant(qulonglong(instruction->transitionType())), element);
        writer.setStringAttribute(kParentId, instruction->parentTimelineObjectId(), element);
        writer.setStringAttribute(kInstructionId, instruction->instructionID(), element);
        // The flag is the startFirst argument of writeTransitionEnd(). The begin end stands first
        // in the array and is therefore the first child in the document.
        const std::pair<std::shared_ptr<KLMovieTransitionObject>, bool> ends[] = {
            { instruction->beginTransition(), false },
            { instruction->endTransition(), true },
        };
        for (const auto &[end, startFirst] : ends) {
            // An instruction may lack either end. It is still written, with one child or none, and
            // since the children have the same element name, a single one is told apart only by
            // its attributes.
            if (!end)
                continue;
            const Element child = writer.createElement(kTransition);
            writeTransitionEnd(writer, *end, startFirst, child);
            writeKeptAttributes(writer, end->inCompatibleProperties(), kTransitionKnownKeys, child);
            appendKeptElements(writer, *end, child);
            writer.setParentElement(child, element);
        }
        // Kept children of the instruction follow the transition ends; those that belong to an end
        // were already attached to that end's own element in the loop.
        appendKeptElements(writer, *instruction, element);
        writer.setParentElement(element, container);
    }
    return container;
}
