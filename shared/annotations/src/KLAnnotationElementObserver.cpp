/*
 * Follows an annotation while it reads its element from the parser and reports the outcome through
 * mKept: the object itself, an incompatible annotation in its place, or null. mObject is set from
 * annotationStarted() until finish(), and the parser callbacks do nothing outside that span.
 * Between the two, mLevel counts the open elements to tell when the annotation's part of the
 * document is over.
 */
#include "shared/annotations/KLAnnotationElementObserver.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLIncompatibleAnnotation.h"
#include "shared/annotations/KLSpotlightBackgroundObject.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcAnnotationReading, "pixmosa.shared.annotations")

KLAnnotationElementObserver::KLAnnotationElementObserver(Kept kept) : mKept(std::move(kept)) {}

void KLAnnotationElementObserver::annotationStarted(platform::XmlParser &parser,
                                                    std::shared_ptr<KLDrawableObject> object,
                                                    const platform::XmlAttributes &elementAttributes,
                                                    platform::XmlParserDelegate *parent)
{
    // An annotation still open is reported before its state is overwritten.
    finish();
    parser.setObserver(this);
    mObject = std::move(object);
    mElementAttributes = elementAttributes;
    mParent = parent;
    // The annotation's own element is already open, hence 1. Its end brings the level to 0, and
    // the end of the container to -1.
    mLevel = 1;
    mPropertiesSeen = false;
    // One that reads nothing itself (an incompatible annotation records its
    // element) is kept as it comes.
    mReadsItself = holdsParser();
    if (!mReadsItself)
        finish();
}

void KLAnnotationElementObserver::finishReading()
{
    finish();
}

// The limit itself is allowed. A NaN fails the comparison and so counts as out of range.
bool KLAnnotationElementObserver::isWithinRange(const KLDrawableObject &annotation)
{
    const auto within = [](std::initializer_list<qreal> values) {
        return std::all_of(values.begin(), values.end(), [](qreal value) { return std::abs(value) <= kMaximumCoordinate; });
    };
    const QPointF location = annotation.location();
    const QSizeF size = annotation.size();
    if (!within({ location.x(), location.y(), size.width(), size.height() }))
        return false;
    // Measured only once the numbers it is made of are known to be sound.
    const QRectF bounds = annotation.bounds();
    return within({ bounds.x(), bounds.y(), bounds.width(), bounds.height() });
}

void KLAnnotationElementObserver::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                                        const platform::XmlAttributes &)
{
    if (!mObject)
        return;
    // The object has given up the parser by itself, so only the report is left to make.
    if (!holdsParser()) {
        finish();
        return;
    }
    // Level 1 is inside the annotation's element and level 0 just after it, so properties that
    // follow the element as a sibling still belong to the annotation. Deeper ones do not count.
    if (elementName == kAnnotationPropertyElement && mLevel <= 1)
        mPropertiesSeen = true;
    else if (mLevel == 0)
        giveParserBack(parser); // the next element of the container is not the annotation's
    // Giving the parser back clears mObject, and then there is no level left to count.
    if (mObject)
        ++mLevel;
}

void KLAnnotationElementObserver::parserDidEndElement(platform::XmlParser &parser, const QString &)
{
    if (!mObject)
        return;
    if (!holdsParser()) {
        finish();
        return;
    }
    if (--mLevel < 0)
        giveParserBack(parser); // the container ends
}

bool KLAnnotationElementObserver::holdsParser() const
{
    return mObject->parserDelegate() != nullptr;
}

void KLAnnotationElementObserver::giveParserBack(platform::XmlParser &parser)
{
    parser.setDelegate(mParent);
    finish();
}

void KLAnnotationElementObserver::finish()
{
    // Several paths may end the same annotation. Clearing mObject before the callback makes a
    // second call do nothing, so each annotation is reported once.
    if (!mObject)
        return;
    const std::shared_ptr<KLDrawableObject> object = std::exchange(mObject, nullptr);
    // An object that never held the parser skips both checks below.
    if (!mReadsItself) {
        mKept(object);
        return;
    }
    // The spotlight's background alone stands without its properties: its
    // element may end short, and its defaults read back as they are written.
    if (!mPropertiesSeen && !std::dynamic_pointer_cast<KLSpotlightBackgroundObject>(object)) {
        qCWarning(lcAnnotationReading).noquote()
            << QStringLiteral("An annotation of class \u201c%1\u201d has no properties; it is kept as it was written and not shown.")
                   .arg(object->className());
        mKept(KLIncompatibleAnnotation::forElement(mElementAttributes));
        return;
    }
    if (!isWithinRange(*object)) {
        qCWarning(lcAnnotationReading).noquote()
            << QStringLiteral("An annotation of class \u201c%1\u201d lies beyond %2 points from the origin; the document is read without it.")
                   .arg(object->className())
                   .arg(kMaximumCoordinate, 0, 'f', 0);
        // Null tells the receiver that there is nothing to keep.
        mKept(nullptr);
        return;
    }
    mKept(object);
}
