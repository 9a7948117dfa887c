#pragma once

#include <QObject>

namespace platform {

// Validates the items whose shortcut a key press is about to trigger, before
// Qt's shortcut map looks at their enabled state: Qt asks the focus widget
// whether it overrides the shortcut (a ShortcutOverride event) first, and
// this filter sees that question on its way. Installed on the application
// once, by the first item that gets an action.
class ShortcutValidation : public QObject
{
    Q_OBJECT
public:
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace platform
