#pragma once

#include <QString>
#include <QtGlobal>

class KLMainWindowController;
class QWidget;
namespace platform {
class Responder;
}

// Which responder of the main window performs a main-menu item now, by the
// item's action (the main menu's name, KLMenuValidation::chainActions()).
// The main window controller names it: its first responder (the library
// browser or the editor, whichever the user works in) for the editing
// items, the editor of the active document for the image, document and zoom
// items, the source list for the collection items. While a text field or
// text view has the focus, the editing items follow the focus instead. An
// item nobody so named performs goes along the window's responder chain.
class KLMenuResponders
{
public:
    KLMenuResponders() = delete;

    // nullptr when nobody performs the action.
    static platform::Responder *target(const QString &action, const QWidget *window);
    // As target(), with the main window controller given (tests), or none.
    static platform::Responder *target(const QString &action, const QWidget *window, KLMainWindowController *controller);

    // The focus of the window is a text field or a text view.
    static bool isTextResponder(const QWidget *widget);
};
