#include "shared/svg/CSVGPathElement.h"

#include "shared/svg/CSVGRenderer.h"
#include "shared/svg/NSStringMoreExtensions.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGPathElement, "path");

namespace {

bool isCommandLetter(const QString &element)
{
    const QChar first = element.front();
    return first.isLetter() && first.unicode() < 128;
}

} // namespace

QList<QStringList> CSVGPathElement::commandGroups() const
{
    QList<QStringList> groups;
    const QString data = attributeForName(QStringLiteral("d")).value_or(QString());
    for (const QString &element : NSStringMoreExtensions::componentsSeperatedAsSVGData(data)) {
        if (isCommandLetter(element))
            groups.append(QStringList { element });
        else if (!groups.isEmpty())
            groups.last().append(element);
    }
    return groups;
}

void CSVGPathElement::render(CSVGRenderer &renderer)
{
    renderer.renderPath(commandGroups());
}
