#pragma once

#include "platform/ui/Event.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

class KLHotKeyTextField;

inline const QString kKLShortCutKeyFieldEditorBeginEditing = QStringLiteral("KLShortCutKeyFieldEditorBeginEditing");
inline const QString kKLShortCutKeyFieldEditorEndEditing = QStringLiteral("KLShortCutKeyFieldEditorEndEditing");
inline const QString kResetHotKeyNotification = QStringLiteral("kResetHotKeyNotification");

// Records one hot key by its press: the one editor of a preferences window,
// serving each hot-key field in turn. A recording session runs while a field
// it serves has the keyboard focus and ends after one key press (or when the
// focus goes elsewhere). The press becomes the hot key's shown text, unless it
// cannot be a hot key (no modifier and not F1 to F19) or one of the
// application's menus uses it (an alert says which). Every key equivalent is
// consumed while recording, so no menu item fires.
//
// Each session is announced with "KLShortCutKeyFieldEditorBeginEditing" and
// "KLShortCutKeyFieldEditorEndEditing"; a session that ends without an
// accepted press posts "kResetHotKeyNotification" with the row of the field
// ("identifier"), so that the field shows its stored hot key again. Main
// thread only.
class KLShortCutKeyFieldEditor : public QObject
{
    Q_OBJECT
public:
    explicit KLShortCutKeyFieldEditor(QObject *parent = nullptr);

    // Has the editor record the field's hot key whenever the field has the
    // focus. Only fields of tag 300 are served; others keep the standard
    // editing.
    void attach(KLHotKeyTextField *field);

    // A key press of the session: see the class comment.
    void handleTheEvent(const platform::Event &event);
    // A press the helper application caught and handed over while recording.
    void acceptHotKeyForEvent(const std::optional<platform::Event> &event);

    // The accepted press: key code, modifiers (the four hot-key bits) and the
    // characters; 0, 0 and nothing when none was accepted since the reset.
    qint64 keyCode() const { return mKeyCode; }
    qint64 modifier() const { return mModifier; }
    QString shortcutCharacter() const { return mShortcutCharacter; }
    bool isEditingInProgress() const { return mIsEditingInProgress; }
    void setDefaultValue();

    // Replaces the first characters of the edited text, as many as the old
    // text has, by the new text.
    void replaceString(const QString &oldText, const QString &newText);
    // Puts the text into the field being edited.
    void setPreviousHotKey(const QString &text);
    // Ends the session.
    void endEditing();

    // The main application's menu shortcuts ("ShortcutKeys" of the bundle's
    // "ShortCutsDictionary.plist"): dictionaries of "MenuName" and "KeyValue".
    static QVariantList shortCutsUsed();

    // The field being edited, or none.
    KLHotKeyTextField *delegate() const { return mDelegate; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void becomeFirstResponder(KLHotKeyTextField *field);
    void resignFirstResponder();
    // The menu item that uses the shortcut text, or nothing.
    static std::optional<QString> menuUsing(const QString &shortcutText);

    qint64 mKeyCode = 0;
    qint64 mModifier = 0;
    QString mShortcutCharacter;
    bool mIsEditingInProgress = false;
    KLHotKeyTextField *mDelegate = nullptr;
};
