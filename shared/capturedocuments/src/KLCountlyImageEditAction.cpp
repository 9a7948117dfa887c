/*
 * Counts the annotations of an image document by kind and posts how many were added between one
 * save and the next. saveAnnotationsDetails() stores a baseline of counts, and
 * postImageEditDetails() compares the counts of a save with it, posts an event for each kind that
 * grew and makes the new counts the baseline. Some kinds are counted as a whole, others by
 * sub-kind, as the tables below lay down. The baseline is guarded by a mutex, while counting and
 * posting happen outside it.
 */
#include "shared/capturedocuments/KLCountlyImageEditAction.h"

#include "shared/annotations/KLAnnotationsContainer.h"
#include "shared/annotations/KLArrowObject.h"
#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLLineBodyArrow.h"
#include "shared/annotations/KLLineObject.h"
#include "shared/annotations/KLMarkerObject.h"
#include "shared/annotations/KLNumberObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLStyledArrow.h"
#include "shared/annotations/KLWindowShapeObject.h"
#include "shared/appservices/KLAnalyticsSink.h"

namespace {

using Object = KLAnnotationsContainer::Object;

// The kinds counted as a whole: the baseline key, which is also the event's
// property key and value, and the container's type code.
struct ImageEditPlainKind
{
    const char *key;
    int type;
};
constexpr ImageEditPlainKind kImageEditPlainKinds[] = {
    { "Pencil", 0 },
    { "Text", 1 },
    { "Blur", 6 },
    { "Marquee", 7 },
};
const QString kImageObjectsKind = QStringLiteral("Image-Objects");
const QString kMarqueeToolId = QStringLiteral("1012");

// Tells imageEditSubKindOf() which annotation classes to try and which of their type getters to
// read.
enum class ImageEditReader { Shape,
                             Callout,
                             Arrow,
                             Line,
                             Marker,
                             Numbering };

struct ImageEditSubKind
{
    // The number is what the object's type getter returns; the text is the property value posted
    // for it.
    qint64 number;
    const char *text;
};

// The kinds counted by sub-kind, in posting order, each with its sub-kinds
// in posting order; other sub-kind numbers are not counted.
struct ImageEditSubKindTable
{
    // The key files the counts and the property key goes into the event. They can differ, as with
    // "Spotlight" and "SpotLight", so one must not stand in for the other.
    const char *key;
    const char *propertyKey;
    int type;
    ImageEditReader reader;
    std::vector<ImageEditSubKind> subKinds;
};

const std::vector<ImageEditSubKindTable> &imageEditSubKindTables()
{
    // Built on the first call and shared from then on; countsOf() and postGrowth() walk the same
    // tables, which keeps their keys and numbers in step.
    static const std::vector<ImageEditSubKindTable> tables = {
        { "Shape", "Shape", 2, ImageEditReader::Shape, { { 0, "Rectangle Shape" }, { 1, "Square Shape" }, { 2, "Circular Shape" }, { 3, "Freehand-Polygon Shape" }, { 4, "Rhombus Shape" }, { 5, "Freehand Shape" }, { 6, "Oval Shape" }, { 7, "Pentagon Shape" }, { 8, "Polygon Shape" }, { 9, "Star Shape" } } },
        { "Callout", "Callout", 3, ImageEditReader::Callout, { { 0, "Rectangle Callout" }, { 1, "Circular Callout" }, { 2, "Cloud Dotted Callout" }, { 3, "Circular Cloud Dotted Callout" }, { 4, "Cloud Callout" }, { 5, "Sharp Edge Callout" } } },
        { "Arrow", "Arrow", 4, ImageEditReader::Arrow, { { 0, "Straight Arrow" }, { 1, "Curved Arrow" }, { 2, "Cornered Arrow" }, { 11, "Smooth Fixed Arrow" }, { 12, "Smooth Freehand Arrow" }, { 13, "Styled Arrow" } } },
        { "Line", "Line", 5, ImageEditReader::Line, { { 0, "Straight Line" }, { 1, "Sharp Corner Line" }, { 2, "Smooth Corner Line" }, { 3, "Curly Brace Line" }, { 4, "Round Brace Line" }, { 5, "Square Brace Line" }, { 6, "Dashed Line" }, { 7, "Dotted Line" } } },
        { "Crop", "Crop", 8, ImageEditReader::Shape, { { 0, "Rectangle Crop" }, { 2, "Circular Crop" }, { 3, "Polygon Crop" }, { 5, "Freehand Crop" } } },
        { "Spotlight", "SpotLight", 9, ImageEditReader::Shape, { { 0, "Rectangle Spotlight" }, { 2, "Circular Spotlight" }, { 3, "Polygon Spotlight" }, { 5, "Freehand Spotlight" } } },
        { "Marker", "Marker", 10, ImageEditReader::Marker, { { 1, "Rectangle Marker" }, { 0, "Brush Marker" } } },
        { "Numbering", "Numbering", 11, ImageEditReader::Numbering, { { 0, "Rectangle Numbering" }, { 1, "Circular Numbering" }, { 2, "Pointer Numbering" } } },
    };
    return tables;
}

// Reads the sub-kind if the object is a T and answers nothing otherwise, so callers can try one
// class after another. T has to be named in the call: that lets a lambda without captures convert
// to the function pointer.
template<class T>
std::optional<qint64> imageEditSubKindAs(const Object &object, qint64 (*read)(const T &))
{
    if (const auto typed = std::dynamic_pointer_cast<T>(object))
        return read(*typed);
    return std::nullopt;
}

std::optional<qint64> imageEditSubKindOf(ImageEditReader reader, const Object &object)
{
    switch (reader) {
    case ImageEditReader::Shape:
        // Shapes come in two unrelated getters' classes, so the second is tried when the first
        // does not match. Crop and Spotlight use this reader as well.
        if (auto type = imageEditSubKindAs<KLShapeObject>(object, [](const KLShapeObject &o) { return qint64(o.shapeType()); }))
            return type;
        return imageEditSubKindAs<KLWindowShapeObject>(object, [](const KLWindowShapeObject &o) { return qint64(o.shapeType()); });
    case ImageEditReader::Callout:
        return imageEditSubKindAs<KLCallout>(object, [](const KLCallout &o) { return qint64(o.calloutType()); });
    case ImageEditReader::Arrow:
        // Arrows are spread over three classes, and the first that matches supplies the number.
        if (auto type = imageEditSubKindAs<KLArrowObject>(object, [](const KLArrowObject &o) { return qint64(o.arrowType()); }))
            return type;
        if (auto type = imageEditSubKindAs<KLLineBodyArrow>(object, [](const KLLineBodyArrow &o) { return qint64(o.arrowType()); }))
            return type;
        return imageEditSubKindAs<KLStyledArrow>(object, [](const KLStyledArrow &o) { return qint64(o.arrowType()); });
    case ImageEditReader::Line:
        return imageEditSubKindAs<KLLineObject>(object, [](const KLLineObject &o) { return qint64(o.lineType()); });
    case ImageEditReader::Marker:
        return imageEditSubKindAs<KLMarkerObject>(object, [](const KLMarkerObject &o) { return qint64(o.shapeType()); });
    case ImageEditReader::Numbering:
        return imageEditSubKindAs<KLNumberObject>(object, [](const KLNumberObject &o) { return qint64(o.shapeType()); });
    }
    // Reached only for a value outside the enumerators, as each case returns.
    return std::nullopt;
}

qint64 imageEditCountIn(const std::map<QString, qint64> &counts, const QString &key)
{
    // A kind that was never counted reads as 0; find() is used because the map is const and must
    // not gain entries.
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

// The same for sub-kinds: a missing kind and a missing number both read as 0.
qint64 imageEditCountIn(const std::map<QString, std::map<qint64, qint64>> &counts, const QString &key, qint64 number)
{
    const auto kind = counts.find(key);
    if (kind == counts.end())
        return 0;
    const auto found = kind->second.find(number);
    return found == kind->second.end() ? 0 : found->second;
}

} // namespace

KLCountlyImageEditAction::KLCountlyImageEditAction(Poster post) : mPost(std::move(post))
{
    // Without a poster of the caller's own, events go to the analytics sink; mPost is therefore
    // callable in postGrowth().
    if (!mPost)
        mPost = [](const QString &name, const QVariantMap &properties, qint64 count) {
            KLAnalyticsSink::post(name, properties, count);
        };
}

qint64 KLCountlyImageEditAction::getNumberOfImageObjects(const KLAnnotationsContainer &annotations)
{
    qint64 count = 0;
    for (const Object &object : annotations.annotations()) {
        // Image objects carrying the marquee tool's identifier are left out; "Marquee" has a count
        // of its own among the plain kinds.
        if (std::dynamic_pointer_cast<KLImageObject>(object) && object->toolId() != kMarqueeToolId)
            ++count;
    }
    return count;
}

// Takes a snapshot without touching the baseline, so it needs no lock. The result holds an entry
// for each kind and sub-kind of the tables, zeros included.
KLCountlyImageEditAction::Counts KLCountlyImageEditAction::countsOf(const KLAnnotationsContainer &annotations)
{
    Counts counts;
    for (const ImageEditPlainKind &kind : kImageEditPlainKinds)
        counts.kinds[QLatin1String(kind.key)] = annotations.annotationOfType(kind.type);
    counts.kinds[kImageObjectsKind] = getNumberOfImageObjects(annotations);
    for (const ImageEditSubKindTable &table : imageEditSubKindTables()) {
        std::map<qint64, qint64> &subKinds = counts.subKinds[QLatin1String(table.key)];
        // The zeros also serve as the list of accepted numbers: the test below counts only numbers
        // already present. An arrow of type 11 is counted, while one of type 5 is not, since the
        // Arrow table has no 5.
        for (const ImageEditSubKind &subKind : table.subKinds)
            subKinds[subKind.number] = 0;
        for (const Object &object : annotations.getAnnotationOfType(table.type)) {
            const std::optional<qint64> number = imageEditSubKindOf(table.reader, object);
            if (number && subKinds.count(*number))
                ++subKinds[*number];
        }
    }
    return counts;
}

void KLCountlyImageEditAction::saveAnnotationsDetails(const KLAnnotationsContainer &annotations)
{
    // Counted before the lock is taken, so that the mutex is held only for the assignment.
    const Counts counts = countsOf(annotations);
    std::lock_guard lock(mMutex);
    mImageEditInfo = counts;
}

bool KLCountlyImageEditAction::hasBaseline() const
{
    std::lock_guard lock(mMutex);
    return mImageEditInfo.has_value();
}

void KLCountlyImageEditAction::discardBaseline()
{
    std::lock_guard lock(mMutex);
    // The next postImageEditDetails() then posts nothing and only sets a new baseline.
    mImageEditInfo.reset();
}

void KLCountlyImageEditAction::postImageEditDetails(const Counts &saved)
{
    std::optional<Counts> baseline;
    {
        std::lock_guard lock(mMutex);
        // Reading the old baseline and storing the new one happen under one lock, so two saves at
        // once cannot both be compared with the same baseline and post the same growth twice.
        baseline = std::exchange(mImageEditInfo, saved);
    }
    // Posted after the lock is released, so a poster may call back into this object without a
    // deadlock. A first save without a baseline posts nothing.
    if (baseline)
        postGrowth(*baseline, saved);
}

// Only growth is posted, as the count of the event. With 2 pencil strokes in the baseline and 5 in
// the save, one event with count 3 goes out; a later save with 1 stroke posts nothing but becomes
// the baseline, so going back to 3 strokes then posts 2.
void KLCountlyImageEditAction::postGrowth(const Counts &baseline, const Counts &saved) const
{
    QStringList plainKinds;
    for (const ImageEditPlainKind &kind : kImageEditPlainKinds)
        plainKinds.append(QLatin1String(kind.key));
    plainKinds.append(kImageObjectsKind);
    for (const QString &kind : plainKinds) {
        const qint64 growth = imageEditCountIn(saved.kinds, kind) - imageEditCountIn(baseline.kinds, kind);
        if (growth > 0)
            mPost(kCountlyImageEditAction, { { kind, kind } }, growth);
    }
    for (const ImageEditSubKindTable &table : imageEditSubKindTables()) {
        const QString key = QLatin1String(table.key);
        for (const ImageEditSubKind &subKind : table.subKinds) {
            // Each sub-kind is compared by itself, so a loss in one does not offset a gain in
            // another: replacing a rectangle with an oval leaves the number of shapes unchanged
            // but still posts one "Oval Shape".
            const qint64 growth = imageEditCountIn(saved.subKinds, key, subKind.number)
                - imageEditCountIn(baseline.subKinds, key, subKind.number);
            if (growth > 0)
                mPost(kCountlyImageEditAction, { { QLatin1String(table.propertyKey), QLatin1String(subKind.text) } },
                      growth);
        }
    }
}
