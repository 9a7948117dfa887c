#pragma once

#include <QObject>
#include <QPointer>

class KLShortCutKeyFieldEditor;
class KLShortCutKeyTableViewController;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

inline const QString kEnableAssistiveDeviceState = QStringLiteral("EnableAssistiveDeviceState");

// The Shortcut Keys pane: the hot-key table, the switch that lets the hot
// keys override the desktop's own shortcuts ("EnableAssistiveDeviceState"),
// the button that restores the default hot keys and the help button. A click
// on the pane's background ends a recording without storing anything.
class KLShortCutPreferences : public QObject
{
    Q_OBJECT
public:
    explicit KLShortCutPreferences(KLShortCutKeyFieldEditor &editor, QObject *parent = nullptr);
    ~KLShortCutPreferences() override;

    QWidget *view() const { return mView; }
    KLShortCutKeyTableViewController &table() const { return *mTable; }
    QCheckBox *overrideCheckBox() const { return mEnableAssistiveDevicesCheckBox; }
    QPushButton *restoreDefaultButton() const { return mRestoreDefaultButton; }

    // Shows the stored state; with reset the override switch shows off.
    void initializeShortCutPreferenceSettings(bool reset);
    // Refreshes the table and stores its hot keys.
    void saveNewChangesOfShortcutPreferences();
    void restoreHotkeys();
    // Opens the help page "enableShortcut.html" of the bundle's resources.
    void hotKeyHelp();
    // Shows the override state; unless only the display changes, stores it.
    void setOverrideSystemDefaultState(qint64 state, bool updateOnlyUI);
    // The override switch's action; byUser tells a click from the window's
    // own call when it shows the pane.
    void enableorDisableAssistiveDevice(bool byUser);
    // Shows the stored override state and applies it, as showing the pane does.
    void applyStoredOverrideState();
    // Shows what holds the hot keys and the keys the desktop bound, as the helper told them last.
    void showHotKeyBindings();
    QLabel *hotKeyBindingsLabel() const { return mHotKeyBindingsLabel; }

private:
    void buildView();

    KLShortCutKeyFieldEditor &mFieldEditor;
    KLShortCutKeyTableViewController *mTable;
    // The pane's view, which the pane owns; the window may have deleted it first.
    QPointer<QWidget> mView;
    QCheckBox *mEnableAssistiveDevicesCheckBox = nullptr;
    QLabel *mHotKeysUpdateNotification = nullptr;
    QPushButton *mRestoreDefaultButton = nullptr;
    QLabel *mHotKeyBindingsLabel = nullptr;
};
