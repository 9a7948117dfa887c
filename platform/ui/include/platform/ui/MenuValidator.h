#pragma once

#include <QList>

class QAction;
class QMenu;
class QWidget;

namespace platform {

// Validates items along the responder chain (ResponderChain::validateItem)
// at the moments they must be right: before a menu opens, and when the state
// they depend on changes. Items without an action are left alone.
class MenuValidator
{
public:
    MenuValidator() = delete;

    // Validates the menu's items each time before it opens.
    static void attach(QMenu *menu);
    // `window` null: each item's own window.
    static void validate(const QList<QAction *> &items, const QWidget *window = nullptr);
    // The items of the window's menus and toolbars, after a change of state.
    static void validateWindow(const QWidget *window);
};

} // namespace platform
