/*
 * Connects one shared colour dialog to the canvas background or to the single selected annotation.
 * Executing the command shows the canvas colour and connects the dialog's signals; from then on
 * each pick goes through changeColor until the dialog finishes or the action is destroyed.
 * Selection and document notifications keep the shown colour in step, with signals blocked so that
 * showing a colour does not count as picking it.
 */
#include "app/imageeditor/KLCanvasColorChangeAction.h"

#include "KLCanvasCommandSupport.h"

#include "app/inspectors/KLPalletteUIControllerDelegate.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLPropertiesHandler.h"

#include <QColorDialog>

namespace {
const QString kStrokeColorKey = QStringLiteral("strokeColor");
const QString kFillColorKey = QStringLiteral("fillColor");

// The annotation's stroke colour key when it has one, else its fill's, else none.
QString colourKeyOf(const KLDrawableObject &annotation)
{
    for (const QString &key : { kStrokeColorKey, kFillColorKey }) {
        // A key the annotation does not know should give a variant that holds no colour, so the
        // loop goes on to the next key.
        if (annotation.valueForKey(key).canConvert<platform::Color>())
            return key;
    }
    return QString();
}

void showColour(QColorDialog &panel, const std::optional<platform::Color> &colour)
{
    // Without a colour the dialog keeps the one it shows.
    if (colour)
        panel.setCurrentColor(colour->toQColor());
}
} // namespace

KLCanvasColorChangeAction::KLCanvasColorChangeAction()
{
    auto &center = platform::NotificationCenter::defaultCenter();
    mObservers.push_back(center.addObserver(kAnnotationSelectionChangedNotification,
                                            [this](const platform::Notification &note) { annotationDidSelect(note); }));
    mObservers.push_back(center.addObserver(kKLDocumentLoadNotification,
                                            [this](const platform::Notification &) { activeDocumentDidLoad(); }));
}

KLCanvasColorChangeAction::~KLCanvasColorChangeAction()
{
    // The dialog is shared and outlives this action, and its connections capture this, so they
    // have to go first.
    detachFromPanel();
}

bool KLCanvasColorChangeAction::shouldEnable()
{
    return activeImageDocument() != nullptr;
}

QColorDialog &KLCanvasColorChangeAction::colorPanel()
{
    // The guarded pointer turns null if the dialog is deleted, and the next call then makes a new
    // one.
    static QPointer<QColorDialog> panel;
    if (!panel) {
        panel = new QColorDialog;
        panel->setObjectName(QStringLiteral("KLColorPanel"));
        panel->setOption(QColorDialog::ShowAlphaChannel);
        // With no OK button there is nothing to confirm: colours are applied as they change.
        panel->setOption(QColorDialog::NoButtons);
    }
    return *panel;
}

void KLCanvasColorChangeAction::executeActionWithCompletionHandler(const std::function<void()> &completion)
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    if (!document)
        return;
    QColorDialog &panel = colorPanel();
    // Executing again while the dialog is open would otherwise connect it twice and apply each
    // pick twice.
    detachFromPanel();
    {
        // Showing the canvas colour is not a pick.
        const QSignalBlocker quiet(panel);
        showColour(panel, document->bgColor());
    }
    mPanelConnections.push_back(QObject::connect(&panel, &QColorDialog::currentColorChanged, &panel,
                                                 [this](const QColor &colour) { changeColor(colour); }));
    mPanelConnections.push_back(QObject::connect(&panel, &QDialog::finished, &panel, [this] { windowClose(); }));
    mLocalCompletionHandler = completion;
    panel.show();
    panel.raise();
}

void KLCanvasColorChangeAction::changeColor(const QColor &colour)
{
    const std::optional<platform::Color> picked = platform::Color::fromQColor(colour);
    // One selected annotation takes the colour itself, several take none, and with no selection
    // the canvas background takes it.
    if (mSelectedAnnotations.size() == 1) {
        const KLAnnotationObject &annotation = mSelectedAnnotations.first();
        if (const QString key = colourKeyOf(*annotation); !key.isEmpty() && picked)
            annotation->setValueForKey(key, QVariant::fromValue(*picked));
        // Lets the tool's property panel show the new colour. This runs even when the annotation
        // has no colour key.
        if (mPropertyDatasource) {
            if (const auto panel = mPropertyDatasource->propertyHandlerForTool(annotation->toolId().toLongLong()))
                panel->updateView();
        }
        return;
    }
    if (!mSelectedAnnotations.isEmpty())
        return;
    if (const std::shared_ptr<KLImageDocument> document = activeImageDocument())
        document->setBgColor(picked);
}

void KLCanvasColorChangeAction::annotationDidSelect(const platform::Notification &note)
{
    // A notification without the key gives an empty list, which directs later picks to the canvas.
    mSelectedAnnotations = note.userInfo.value(kSelectedObjs).value<KLAnnotationObjects>();
    if (mSelectedAnnotations.size() != 1)
        return;
    const KLAnnotationObject &annotation = mSelectedAnnotations.first();
    const QString key = colourKeyOf(*annotation);
    if (key.isEmpty())
        return;
    QColorDialog &panel = colorPanel();
    // Unblocked, this would come back through changeColor and write the shown colour into the
    // annotation.
    const QSignalBlocker quiet(panel);
    showColour(panel, annotation->valueForKey(key).value<platform::Color>());
}

void KLCanvasColorChangeAction::activeDocumentDidLoad()
{
    const std::shared_ptr<KLImageDocument> document = activeImageDocument();
    QColorDialog &panel = colorPanel();
    // A hidden dialog need not follow the document, since executing the command reads the canvas
    // colour again.
    if (!document || !panel.isVisible())
        return;
    const QSignalBlocker quiet(panel);
    showColour(panel, document->bgColor());
}

void KLCanvasColorChangeAction::windowClose()
{
    detachFromPanel();
    // The handler is emptied before it is called, so it runs once, and a completion that starts
    // the command again does not lose the handler set by that call.
    if (const std::function<void()> completion = std::exchange(mLocalCompletionHandler, nullptr))
        completion();
}

void KLCanvasColorChangeAction::detachFromPanel()
{
    for (const QMetaObject::Connection &connection : mPanelConnections)
        QObject::disconnect(connection);
    // Cleared so that a second call finds nothing to disconnect.
    mPanelConnections.clear();
}
