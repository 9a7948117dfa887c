#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "shared/defaults/KLHotKeyTable.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

class KLHotKeyTextField;
class KLShortCutKeyFieldEditor;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class QWidget;

inline const QString kHotKeysUsageEvent = QStringLiteral("Hot-Keys");

// The table of the Shortcut Keys pane: one row per hot-key action with a
// check box that switches the hot key on or off, the action's label and its
// hot-key field. It keeps an in-memory copy of "HotKeysValues", stores every
// edit at once (the settings facade mirrors the table into the helper),
// refuses a shortcut another action uses or, unless the hot keys may override
// the desktop's, one the desktop uses, and has the helper register the hot
// keys again. Main thread only.
class KLShortCutKeyTableViewController : public QObject
{
    Q_OBJECT
public:
    // The editor records into the rows' fields; it belongs to the window.
    explicit KLShortCutKeyTableViewController(KLShortCutKeyFieldEditor &editor, QObject *parent = nullptr);
    ~KLShortCutKeyTableViewController() override;

    // The label of an action's row (a name of KLHotKeyActions).
    static QString descriptionForAction(const QString &action);

    // The table's view; made on first use.
    QWidget *view();

    qsizetype numberOfRows() const { return mDescriptionKeysArray.size(); }
    // The row's widgets.
    QCheckBox *hotKeyStateButton(qsizetype row) const;
    KLHotKeyTextField *hotKeyField(qsizetype row) const;
    QLabel *descriptionLabel(qsizetype row) const;

    // Replaces the in-memory table by the stored one and shows it.
    void getShortCutKeysFromUserDefaults();
    void refreshView();
    const KLHotKeyTable &hotKeyCodeDictionary() const { return mHotKeysDictionary; }
    // The first action whose shown text is the text.
    std::optional<QString> menuNameForKey(const QString &shortcutText) const;

    bool isConflictingHotkeys() const { return mIsConflictingHotkeys; }
    void setIsConflictingHotkeys(bool conflicting) { mIsConflictingHotkeys = conflicting; }

    // The end of a recording in the row's field: stores the new hot key or refuses it.
    void controlTextDidEndEditing(qsizetype row);
    // The row's check box was clicked.
    void hotKeysStateChanged(qsizetype row);
    // The row field's button was pressed: starts a recording or reverts one.
    void changeEditingMode(qsizetype row);
    void setEditingMode(bool editable, KLHotKeyTextField *field);

private:
    void buildRows();
    void loadRow(qsizetype row);
    QString labelForRow(qsizetype row) const;
    void rebuildStateArray();
    void setPreviousHotKey(const platform::Notification &notification);
    // Why the combination may not be this row's hot key, or nothing.
    std::optional<QString> refusalFor(qsizetype row, const QString &shortcutText) const;
    void storeHotKeyTable();

    KLShortCutKeyFieldEditor &mFieldEditor;
    QStringList mDescriptionKeysArray;
    QStringList mDescriptionArray;
    bool mIsConflictingHotkeys = false;
    KLHotKeyTable mHotKeysDictionary;
    QStringList mHotKeyStateArray;
    QWidget *mView = nullptr;
    QList<QWidget *> mRows;
    platform::ObserverToken mResetObserver;
};
