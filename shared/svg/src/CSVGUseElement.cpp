#include "shared/svg/CSVGUseElement.h"

#include "shared/svg/CSVGDocument.h"

#include "platform/foundation/ClassRegistry.h"

#include <QScopedValueRollback>

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGUseElement, "use");

void CSVGUseElement::render(CSVGRenderer &renderer)
{
    const QString reference =
        attributeForLocalName(QStringLiteral("href"), kXLinkNamespace).value_or(QString());
    CSVGDocument *owner = document();
    if (mRendering || !reference.startsWith(u'#') || !owner)
        return;
    CSVGElement *target = owner->elementWithId(reference.mid(1));
    if (!target)
        return;
    const QScopedValueRollback<bool> rendering(mRendering, true);
    target->prerender(renderer);
    target->render(renderer);
    target->postrender(renderer);
}
