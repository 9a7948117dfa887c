/*
 * Draws a stamp from an SVG template picked by name out of a fixed table, tinted with the fill
 * colour and turned by the object's angle. Each template file is read once into a shared cache,
 * and a stamp works on its own copy because drawing changes the template's colour and rotation.
 * The numeric stamp type and the template name are stored separately: setting one does not update
 * the other, and both are saved. State arrives through a property map or through XML, and both
 * routes end in setTemplateName(), which loads the artwork.
 */
#include "shared/annotations/KLStampObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/svg/CSVGTemplate.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"

#include <QHash>

#include <array>

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLStampObject, "KLStampObject");

namespace geom = platform::geom;

namespace {

constexpr qreal kBaseHeight = 27.0;
// Index into kKinds of the entry used for any type outside the table.
constexpr qint64 kOkStamp = 7;

struct Kind
{
    const char *name;
    qreal width;
};

// The position in this table is the stamp type, and types are saved in documents, so reordering or
// inserting entries would change what saved numbers mean. Names double as resource file names and
// are compared with their case, which is why "ok", "pass" and "after" stay in lower case.
constexpr std::array<Kind, 18> kKinds { {
    { "Approved", 81 },
    { "Closed", 65 },
    { "Confidential", 100 },
    { "Copy", 48 },
    { "Denied", 65 },
    { "Draft", 59 },
    { "Fail", 51 },
    { "ok", 34 },
    { "Paid", 50 },
    { "pass", 56 },
    { "Personal", 81 },
    { "Private", 72 },
    { "Quality", 78 },
    { "Rejected", 86 },
    { "Sold", 48 },
    { "Wanted", 66 },
    { "after", 59 },
    { "Before", 65 },
} };

// The templates read so far, by name; main thread only.
QHash<QString, std::shared_ptr<CSVGTemplate>> &sharedTemplates()
{
    static QHash<QString, std::shared_ptr<CSVGTemplate>> templates;
    return templates;
}

} // namespace

KLStampObject::KLStampObject()
{
    mPath.appendRect(unitRectAtOrigin());
}

KLStampObject::~KLStampObject() = default;

// Type 0 gives "Approved" at 81 by 27. Types -1 and 18 both lie outside the 18 entries and give
// "ok" at 34 by 27.
KLStampObject::Artwork KLStampObject::artworkForType(qint64 type)
{
    const Kind &kind = kKinds[type >= 0 && type < qint64(kKinds.size()) ? type : kOkStamp];
    return { QString::fromLatin1(kind.name), { kind.width, kBaseHeight } };
}

bool KLStampObject::isKnownTemplateName(const QString &name)
{
    return std::any_of(kKinds.begin(), kKinds.end(), [&](const Kind &kind) { return name == QLatin1String(kind.name); });
}

// Returns a fresh copy that the caller owns, or null if the name is not in the table, the resource
// is not found or the file cannot be loaded.
std::unique_ptr<CSVGTemplate> KLStampObject::templateNamed(const QString &name)
{
    if (!isKnownTemplateName(name))
        return nullptr;
    // operator[] adds a null entry for a new name, and the reference lets the load below fill it
    // in place. After a failed load the entry stays null, so the next call tries again.
    std::shared_ptr<CSVGTemplate> &shared = sharedTemplates()[name];
    if (!shared) {
        const QString path = platform::Bundle::mainBundle().pathForResource(name, QStringLiteral("svg"));
        if (path.isEmpty())
            return nullptr;
        shared = CSVGTemplate::templateWithContentsOfFile(path);
        if (!shared)
            return nullptr;
    }
    // The cached template is never handed out itself; a colour or angle set by one stamp would
    // otherwise show up in others of the same name.
    std::unique_ptr<CSVGTemplate> copy = shared->copy();
    copy->setRotationAngle(0.0);
    return copy;
}

// Scales with the longer canvas side, and a side of 500 gives the base size. On a 1000 by 800
// canvas the factor is 2, so type 0 becomes 162 by 54.
QSizeF KLStampObject::defaultSizeForType(qint64 type, const QSizeF &canvasSize)
{
    const qreal factor = 0.002 * std::max(canvasSize.width(), canvasSize.height());
    return artworkForType(type).baseSize * factor;
}

QString KLStampObject::className() const
{
    return QStringLiteral("KLStampObject");
}

// Leaves the template alone; a caller that wants other artwork must also call setTemplateName().
void KLStampObject::setProperties(const QVariantMap &properties)
{
    mStampType = KLPropertyValues::integerNumber(properties.value(kStampTypeKey));
    setFillColor(KLPropertyValues::colour(properties.value(kSolidColorKey)));
}

void KLStampObject::setTemplateName(const QString &name)
{
    if (!isKnownTemplateName(name)) {
        mTemplateName.clear();
        mTemplate.reset();
        return;
    }
    // A repeated name keeps the loaded copy and its tint. If the earlier load failed, mTemplate is
    // null and loading is attempted again.
    if (name == mTemplateName && mTemplate)
        return;
    mTemplateName = name;
    mTemplate = templateNamed(name);
    // The new copy has not been tinted yet, so forgetting the last colour makes the next
    // drawInRect() apply the fill colour.
    mTemplateColour.reset();
}

// --- Drawing and geometry -----------------------------------------------------------------------------

void KLStampObject::drawInRect(const QRectF &)
{
    if (!mTemplate)
        return;
    // Recolouring happens only when the fill colour differs from the one last applied. Without a
    // fill colour the template is drawn with the colours it has.
    if (fillColor() && fillColor() != mTemplateColour) {
        mTemplate->setColor(fillColor()->toQColor());
        mTemplateColour = fillColor();
    }
    mTemplate->setRotationAngle(angle());
    const QSizeF box = size();
    // location() is the centre of the stamp: at (100, 100) with size 80 by 20 the box starts at
    // (60, 90).
    mTemplate->drawInRect(QRectF(location() - QPointF(box.width() / 2, box.height() / 2), box));
}

QRectF KLStampObject::boundsWithoutSelection() const
{
    const platform::BezierPath path = transformedPath();
    return path.isEmpty() ? geom::zeroRect() : path.bounds();
}

QRectF KLStampObject::bounds() const
{
    if (mPath.isEmpty())
        return geom::zeroRect();
    // Negative insets enlarge the rect, here by one full knob size on each side, so the selection
    // knobs fit inside the repainted area.
    const QSizeF knob = selectionKnob() ? selectionKnob()->knobSize() : QSizeF(0, 0);
    return geom::inset(knobBounds(), -knob.width(), -knob.height());
}

bool KLStampObject::pointHitsPath(const QPointF &point) const
{
    return transformedPath().containsPoint(point);
}

// --- Properties and XML -------------------------------------------------------------------------------

QStringList KLStampObject::bindableKeyPaths() const
{
    return { QStringLiteral("stampType"), QStringLiteral("fillColor") };
}

const KLBindable::Property *KLStampObject::propertyForKey(const QString &key) const
{
    // Built once and shared by all stamps, which keeps the returned pointer valid after the call.
    static const Property type = property(&KLStampObject::stampType, &KLStampObject::setStampType);
    return key == u"stampType" ? &type : KLCommonStyles::propertyForKey(key);
}

void KLStampObject::fillBasicProperties(QVariantMap &properties) const
{
    fillDimensionProperties(properties);
    properties.insert(kBezierPathKey, QVariant::fromValue(mPath));
    properties.insert(kStampTypeKey, QString::number(mStampType));
    properties.insert(kSolidColorKey, KLPropertyValues::colourVariant(fillColor()));
    properties.insert(kStampTemplateNameKey, mTemplateName);
}

void KLStampObject::addBasicProperties(const QVariantMap &properties)
{
    KLDrawableObject::addBasicProperties(properties);
    setPath(properties.value(kBezierPathKey).value<platform::BezierPath>());
    setProperties(properties);
    // The name comes from its own key, so the artwork is restored even though setProperties()
    // handles only type and colour.
    setTemplateName(properties.value(kStampTemplateNameKey).toString());
}

// Clears what an earlier parse or use left behind before the base class begins, so parsing starts
// with no path, colour or template.
void KLStampObject::startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent)
{
    mPath = platform::BezierPath();
    setFillColor(std::nullopt);
    mTemplateName.clear();
    mTemplate.reset();
    KLCommonStyles::startParsing(parser, parent);
}

void KLStampObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    writeBezierpathElement(mPath, property, writer);
    KLCommonStyles::serializeWithObject(writer, property);
    writer.setStringAttribute(kStampTypeKey, QString::number(mStampType), property);
    const std::optional<platform::Color> colour = fillColor();
    // An unset colour is written as an empty attribute, so the attribute is present either way.
    writer.setStringAttribute(kStampColorKey, colour ? ColorStringConvertor::stringValue(*colour) : QString(), property);
    writer.setStringAttribute(kStampTemplateNameKey, mTemplateName, property);
}

void KLStampObject::setAttributes(const platform::XmlAttributes &attributes)
{
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    setTemplateName(text(kStampTemplateNameKey));
    KLCommonStyles::setAttributes(attributes);
    mStampType = platform::integerValue(text(kStampTypeKey));
    setFillColor(ColorStringConvertor::colorWithString(text(kStampColorKey)));
}
