#include "shared/svg/CSVGUseElement.h"

#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGRenderer.h"

#include "SVGLog.h"
#include "SVGNesting.h"

#include "platform/foundation/ClassRegistry.h"

#include <QScopedValueRollback>

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGUseElement, "use");

void CSVGUseElement::render(CSVGRenderer &renderer)
{
    const QString reference = attributeForLocalName(QStringLiteral("href"), kXLinkNamespace).value_or(QString());
    CSVGDocument *owner = document();
    if (mRendering || !reference.startsWith(u'#') || !owner)
        return;
    CSVGElement *target = owner->elementWithId(reference.mid(1));
    if (!target)
        return;
    // Where elements already nest as deep as a document lets them, uses
    // end, so chains of them cannot exhaust the stack.
    if (tSVGRenderNesting >= XMLDocument::kMaximumDepth) {
        qCWarning(lcSVG).noquote()
            << QStringLiteral("Uses nest elements more than %1 deep.").arg(XMLDocument::kMaximumDepth);
        return;
    }
    renderer.countRenderedElement(); // the target, drawn once more
    const QScopedValueRollback<bool> rendering(mRendering, true);
    target->prerender(renderer);
    target->render(renderer);
    target->postrender(renderer);
}
