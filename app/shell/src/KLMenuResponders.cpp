/*
 * Finds the object that should perform a menu action. The action is first translated to the name
 * responders understand. Then the responder that the routing table names is asked through the main
 * window controller, and if it declines, the window's responder chain is searched. Editing
 * commands skip the controller while a text widget has the focus. A null result means that nothing
 * takes the action.
 */
#include "app/shell/KLMenuResponders.h"

#include "app/shell/KLMenuValidation.h"

#include "app/mainwindow/KLMainWindowController.h"
#include "app/mainwindow/KLSourceList.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/ui/Responder.h"
#include "platform/ui/ResponderChain.h"

#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>

namespace {

// Selects which controller method namedResponder() asks.
enum class Route { FirstResponder,
                   Annotation,
                   DocumentContent,
                   DocumentProperty,
                   Zoom,
                   Collection };

// The meaning of code depends on the route: 0 is flipHorizontal: under Annotation,
// clearAnnotations: under DocumentContent and resizeDocument: under DocumentProperty.
// FirstResponder and Collection ignore it.
struct Routing
{
    Route route;
    quint64 code = 0; // the action's code for the editor
};

// The lock item's unlocking tag sends the unlock code (3), any other the lock code (2).
constexpr quint64 kLockCode = 2;

// Keyed by the menu's action name, not by the translated one. The table is built on first use and
// never changed, so iterators and references into it stay valid.
const QHash<QString, Routing> &routings()
{
    static const QHash<QString, Routing> table {
        { QStringLiteral("undoFromFirstResponder:"), { Route::FirstResponder } },
        { QStringLiteral("redoFromFirstResponder:"), { Route::FirstResponder } },
        { QStringLiteral("cut:"), { Route::FirstResponder } },
        { QStringLiteral("copy:"), { Route::FirstResponder } },
        { QStringLiteral("paste:"), { Route::FirstResponder } },
        { QStringLiteral("delete:"), { Route::FirstResponder } },
        { QStringLiteral("selectAll:"), { Route::FirstResponder } },
        { QStringLiteral("openChosenCapture:"), { Route::FirstResponder } },
        { QStringLiteral("duplicateFromFirstResponder:"), { Route::FirstResponder } },
        { QStringLiteral("invertSelectionOfFirstResponder:"), { Route::FirstResponder } },
        { QStringLiteral("split:"), { Route::FirstResponder } },
        { QStringLiteral("flipHorizontal:"), { Route::Annotation, 0 } },
        { QStringLiteral("flipVertical:"), { Route::Annotation, 1 } },
        { QStringLiteral("updateLockState:"), { Route::Annotation, kLockCode } },
        { QStringLiteral("frontLayer:"), { Route::Annotation, 4 } },
        { QStringLiteral("backLayer:"), { Route::Annotation, 5 } },
        { QStringLiteral("alignAnnotations:"), { Route::Annotation, 6 } },
        { QStringLiteral("bringAnnotationTopmost:"), { Route::Annotation, 7 } },
        { QStringLiteral("clearAnnotations:"), { Route::DocumentContent, 0 } },
        { QStringLiteral("revertToOriginal:"), { Route::DocumentContent, 1 } },
        { QStringLiteral("flattenImage:"), { Route::DocumentContent, 2 } },
        { QStringLiteral("resizeDocument:"), { Route::DocumentProperty, 0 } },
        { QStringLiteral("selectCanvas:"), { Route::DocumentProperty, 1 } },
        { QStringLiteral("resizeCanvasToFitAnnotations:"), { Route::DocumentProperty, 2 } },
        { QStringLiteral("changeCanvasColor:"), { Route::DocumentProperty, 3 } },
        { QStringLiteral("zoomIn:"), { Route::Zoom } },
        { QStringLiteral("zoomOut:"), { Route::Zoom } },
        { QStringLiteral("actualSize:"), { Route::Zoom } },
        { QStringLiteral("zoomToFit:"), { Route::Zoom } },
        { QStringLiteral("createCollection:"), { Route::Collection } },
        { QStringLiteral("renameCollection:"), { Route::Collection } },
        { QStringLiteral("deleteCollection:"), { Route::Collection } },
        { QStringLiteral("duplicateCollection:"), { Route::Collection } },
        { QStringLiteral("editSmartCollection:"), { Route::Collection } },
    };
    return table;
}

// The editing items a focused text field or text view performs itself.
bool followsTextFocus(const QString &action)
{
    // Duplicate and invert selection are left out, so they go to the controller's first responder
    // even while a text widget has the focus.
    static const QSet<QString> actions { QStringLiteral("undoFromFirstResponder:"), QStringLiteral("redoFromFirstResponder:"),
                                         QStringLiteral("cut:"),
                                         QStringLiteral("copy:"),
                                         QStringLiteral("paste:"),
                                         QStringLiteral("delete:"),
                                         QStringLiteral("selectAll:") };
    return actions.contains(action);
}

// Null is a normal result and sends the caller on to the responder chain. Whether the responder
// supports the action is not checked here.
platform::Responder *namedResponder(const Routing &routing, KLMainWindowController &controller)
{
    switch (routing.route) {
    case Route::FirstResponder:
        return controller.firstResponder();
    case Route::Annotation:
        return controller.responderForAction(routing.code);
    case Route::DocumentContent:
        return controller.responderForDocumentContentEditAction(routing.code);
    case Route::DocumentProperty:
        return controller.responderForDocumentPropertyUpdateAction(routing.code);
    // zoomFirstResponder() serves only as a condition; the responder returned is the one for the
    // row's code. Zoom rows leave that code at 0, the same value that flipHorizontal: passes to
    // responderForAction().
    case Route::Zoom:
        // The editor that zooms the image it edits.
        return controller.zoomFirstResponder() ? controller.responderForAction(routing.code) : nullptr;
    case Route::Collection:
        // The organizer controller may be absent, in which case the collection items fall back to
        // the chain.
        return controller.organizerController() ? controller.organizerController()->responder() : nullptr;
    }
    return nullptr;
}

} // namespace

platform::Responder *KLMenuResponders::target(const QString &action, const QWidget *window)
{
    // When no controller is registered, the other overload skips the routing table and searches
    // only the chain.
    const auto controller = KLAppServices::appServices().serviceForKey<KLMainWindowController>(kMainLayoutService);
    return target(action, window, controller.get());
}

platform::Responder *KLMenuResponders::target(const QString &action, const QWidget *window,
                                              KLMainWindowController *controller)
{
    // An action missing from chainActions() yields an empty name and therefore no target, even if
    // routings() has a row for it. From here on, responders are asked for the translated name:
    // openChosenCapture: becomes openDocument:.
    const QString chained = KLMenuValidation::chainActions().value(action);
    if (chained.isEmpty())
        return nullptr;
    const bool textFocus = window && isTextResponder(platform::ResponderChain::firstResponder(window));
    const auto routing = routings().constFind(action);
    // With a QLineEdit focused, copy: skips this branch and goes to the chain, so the field can
    // copy its own text. flipHorizontal: with the same focus still asks the controller.
    if (controller && routing != routings().cend() && !(textFocus && followsTextFocus(action))) {
        platform::Responder *named = namedResponder(*routing, *controller);
        // A named responder that does not handle the action does not end the search; the chain
        // below gets its turn.
        if (named && named->respondsToAction(chained))
            return named;
    }
    // Without a window there is no chain to search, so only the named responder could have
    // answered.
    return window ? platform::ResponderChain::targetForAction(chained, window) : nullptr;
}

bool KLMenuResponders::isTextResponder(const QWidget *widget)
{
    // qobject_cast gives null for a null widget, so having no first responder counts as no text
    // focus. Subclasses match too. QTextEdit and QPlainTextEdit need separate tests because
    // neither derives from the other.
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget);
}
