// The usage events of image edits: what each save posts, by table over the
// kinds of annotations, and over a real document saved and read again.
#include "DocumentTestSupport.h"

#include "shared/annotations/KLAnnotationsContainer.h"
#include "shared/annotations/KLArrowObject.h"
#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLCropShapeObject.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLLineObject.h"
#include "shared/annotations/KLMarkerObject.h"
#include "shared/annotations/KLNumberObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLSpotlightObject.h"
#include "shared/annotations/KLTextObject.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLCountlyImageEditAction.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace documenttests;

namespace {

// An event without its name. The defaulted comparison covers the whole property map and the count,
// so an unexpected extra property fails a test.
struct PostedEdit
{
    QVariantMap properties;
    qint64 count;
    bool operator==(const PostedEdit &) const = default;
};

// Lets gtest print readable events when lists differ. It shows all keys but only the first value,
// and value(0) gives an empty text for a map without entries.
std::ostream &operator<<(std::ostream &out, const PostedEdit &edit)
{
    return out << edit.properties.keys().join(",").toStdString() << "="
               << edit.properties.values().value(0).toString().toStdString() << " x" << edit.count;
}

using KLDrawableObjectPtr = std::shared_ptr<KLDrawableObject>;

// An empty tool id leaves the object with the id it was constructed with.
template<class T>
std::shared_ptr<T> editObject(const QString &toolId)
{
    auto object = std::make_shared<T>();
    if (!toolId.isEmpty())
        object->setToolId(toolId);
    return object;
}

// Type and tool id both matter to the counter: the same class stands for a rectangle, a crop or a
// spotlight in the cases below.
KLDrawableObjectPtr shapeOf(qint64 type, const QString &toolId = QStringLiteral("1001"))
{
    auto shape = editObject<KLShapeObject>(toolId);
    shape->setShapeType(type);
    return shape;
}

KLDrawableObjectPtr arrowOf(qint64 type)
{
    auto arrow = editObject<KLArrowObject>(QStringLiteral("1008"));
    arrow->setArrowType(type);
    return arrow;
}

// Receives the program's usage events while it is listed.
class EditEventRecorder : public KLAnalyticsSink
{
public:
    // Passes -1 on as the count, so an event posted without one cannot be mistaken for an expected
    // count of 1 or 2.
    void postEvent(const QString &name, const QVariantMap &properties) override { postEvent(name, properties, -1); }
    void postEvent(const QString &name, const QVariantMap &properties, qint64 count) override
    {
        std::lock_guard lock(mMutex);
        // Other usage events are dropped; saving and loading may post them, and they would upset
        // the exact comparisons.
        if (name == kCountlyImageEditAction)
            mEdits.append({ properties, count });
    }
    // Hands over the events and empties the list under one lock, so each event is returned once
    // and none is lost between reading and clearing.
    QList<PostedEdit> take()
    {
        std::lock_guard lock(mMutex);
        return std::exchange(mEdits, {});
    }

private:
    std::mutex mMutex;
    QList<PostedEdit> mEdits;
};

} // namespace

TEST(KLCountlyImageEditAction, ASavePostsTheGrowthOfEachKindInItsOrder)
{
    struct Case
    {
        const char *name;
        // A function instead of a ready list, so the objects are created only when their case
        // runs.
        std::function<QList<KLDrawableObjectPtr>()> added;
        QList<PostedEdit> posted;
    };
    // The expected order is the counter's own, not the order of adding: in the first case the
    // rectangles go in first, yet the text is posted first.
    const QList<Case> cases = {
        { "two rectangles and a text",
          [] { return QList<KLDrawableObjectPtr> { shapeOf(0), shapeOf(0), editObject<KLTextObject>("1009") }; },
          { { { { "Text", "Text" } }, 1 }, { { { "Shape", "Rectangle Shape" } }, 2 } } },
        { "arrows of the uncounted types, and a counted one",
          [] { return QList<KLDrawableObjectPtr> { arrowOf(3), arrowOf(10), arrowOf(11) }; },
          { { { { "Arrow", "Smooth Fixed Arrow" } }, 1 } } },
        { "a polygon crop and a circular spotlight",
          [] {
              // Three shapes go in but two events are expected: only one of the two shapes with
              // tool id "1013" is counted.
              return QList<KLDrawableObjectPtr> { shapeOf(3, "1013"), shapeOf(1, "1013"), shapeOf(2, "1014") };
          },
          { { { { "Crop", "Polygon Crop" } }, 1 }, { { { "SpotLight", "Circular Spotlight" } }, 1 } } },
        { "a picture placed, and one made with the marquee",
          [] { return QList<KLDrawableObjectPtr> { editObject<KLImageObject>("827"), editObject<KLImageObject>("1012") }; },
          { { { { "Marquee", "Marquee" } }, 1 }, { { { "Image-Objects", "Image-Objects" } }, 1 } } },
        { "a callout, a dashed line, a brush marker and a pointer number",
          [] {
              // One object of each of four classes, each with its own type setter, so the case
              // shows that the kinds are told apart and each posts one event.
              auto callout = editObject<KLCallout>("2379");
              callout->setCalloutType(2);
              auto line = editObject<KLLineObject>("1003");
              line->setLineType(6);
              auto marker = editObject<KLMarkerObject>("1015");
              marker->setShapeType(0);
              auto number = editObject<KLNumberObject>("1016");
              number->setShapeType(2);
              return QList<KLDrawableObjectPtr> { callout, line, marker, number };
          },
          { { { { "Callout", "Cloud Dotted Callout" } }, 1 },
            { { { "Line", "Dashed Line" } }, 1 },
            { { { "Marker", "Brush Marker" } }, 1 },
            { { { "Numbering", "Pointer Numbering" } }, 1 } } },
    };
    for (const Case &c : cases) {
        // Declared before the counter, whose handler holds a reference to it.
        QList<PostedEdit> posted;
        KLCountlyImageEditAction counter(
            [&](const QString &name, const QVariantMap &properties, qint64 count) {
                EXPECT_EQ(name, "Image Edit Action");
                posted.append({ properties, count });
            });
        KLAnnotationsContainer annotations;
        // This rectangle belongs to the starting point and must not be reported: the first case
        // ends with three rectangles and expects 3 - 1 = 2.
        annotations.addObject(shapeOf(0));
        counter.saveAnnotationsDetails(annotations);
        for (const KLDrawableObjectPtr &object : c.added())
            annotations.addObject(object);
        counter.postImageEditDetails(KLCountlyImageEditAction::countsOf(annotations));
        EXPECT_EQ(posted, c.posted) << c.name;

        // Taking them away again posts nothing.
        posted.clear();
        // Every count now drops to zero, below the one taken at the last post. Only growth is
        // reported, so no negative count appears.
        annotations.removeAllAnnotations();
        counter.postImageEditDetails(KLCountlyImageEditAction::countsOf(annotations));
        EXPECT_TRUE(posted.isEmpty()) << c.name;
    }
}

// A document unloaded forgets its starting point: its next save only takes one.
TEST(KLCountlyImageEditAction, AfterAnUnloadTheNextSaveOnlyStartsAgain)
{
    QList<PostedEdit> posted;
    KLCountlyImageEditAction counter(
        [&](const QString &, const QVariantMap &properties, qint64 count) { posted.append({ properties, count }); });
    KLAnnotationsContainer annotations;
    counter.saveAnnotationsDetails(annotations);
    EXPECT_TRUE(counter.hasBaseline());
    // With the starting point kept, this shape would be posted as growth of one; after the discard
    // there is nothing to compare it with.
    annotations.addObject(shapeOf(1));
    counter.discardBaseline();
    EXPECT_FALSE(counter.hasBaseline());
    counter.postImageEditDetails(KLCountlyImageEditAction::countsOf(annotations));
    EXPECT_TRUE(posted.isEmpty());
    // The post that reported nothing has still taken a new starting point, so the save after it
    // can report again.
    EXPECT_TRUE(counter.hasBaseline());
}

// Every save reports the edits made since the save before it, and a save
// without edits reports none.
TEST(KLCountlyImageEditAction, EachSaveOfADocumentPostsItsOwnEdits)
{
    const auto recorder = std::make_shared<EditEventRecorder>();
    KLAppServices::appServices().registerAnalyticsService(recorder, kAnalyticsService);
    TestOrganizer organizer;
    // Only the path is kept. The edits are made on a second object read back from the bundle, so
    // its starting point comes from loading.
    const QString path = savedCapture(organizer, testPicture({ 120, 120 }))->documentPath();
    const auto document = openBundle(path);
    // Throws away what creating, saving and opening posted, so the first save below is judged
    // alone.
    recorder->take();

    KLDocumentAnnotationsContainer &container = *document->annotationContainer();
    const auto save = [&] {
        // Called even when nothing was edited, so the last save covers a dirty document whose
        // counts did not grow.
        document->documentDidBecomeDirty();
        EXPECT_TRUE(document->saveDocument());
        // Events are run before the recorder is emptied, so posts that arrive through the event
        // loop count for this save and not the next.
        settle();
        return recorder->take();
    };
    container.addAnnotation(shapeAt(QRectF(10, 10, 20, 20)));
    EXPECT_EQ(save(), (QList<PostedEdit> { { { { "Shape", "Rectangle Shape" } }, 1 } }));
    container.addAnnotation(shapeAt(QRectF(40, 40, 20, 20)));
    container.addAnnotation(shapeAt(QRectF(70, 70, 20, 20)));
    // The container holds three rectangles by now; the save before moved the starting point to
    // one, which leaves two.
    EXPECT_EQ(save(), (QList<PostedEdit> { { { { "Shape", "Rectangle Shape" } }, 2 } }));
    EXPECT_TRUE(save().isEmpty());
    // The registration is process-wide; left in place, the recorder would go on receiving the
    // events of later tests.
    KLAppServices::appServices().unregisterAnalyticsService(recorder, kAnalyticsService);
}
