#pragma once

#include <QString>
#include <memory>

class QWidget;

inline const QString kMenuAlertTitle = QStringLiteral("MenuAlertTitle");
inline const QString kMenuAlertBody = QStringLiteral("MenuAlertBody");
inline const QString kMenuAlertOkButton = QStringLiteral("GoToPreference");
inline const QString kMenuAlertCancel = QStringLiteral("Cancel");

// Opens the shortcut pane of the preferences.
class KLHotKeyErrorHandlerDelegate
{
public:
    virtual ~KLHotKeyErrorHandlerDelegate() = default;
    virtual void showShortcutPreference() = 0;
};

// Tells the user that a menu capture cannot run because its shortcut is not
// set, as a sheet on the main window, and offers the shortcut preferences.
class KLHotKeyErrorHandler
{
public:
    KLHotKeyErrorHandler() = default;
    KLHotKeyErrorHandler(const KLHotKeyErrorHandler &) = delete;
    KLHotKeyErrorHandler &operator=(const KLHotKeyErrorHandler &) = delete;

    // Shows the alert on the main window (the active window when none is
    // given; modal without one). The delegate is kept until the next call and
    // told to open the preferences when the first button is chosen.
    void informMenuPreferenceNotSet(std::shared_ptr<KLHotKeyErrorHandlerDelegate> delegate,
                                    QWidget *mainWindow = nullptr);

private:
    std::shared_ptr<KLHotKeyErrorHandlerDelegate> mDelegate;
};
