#include "app/defaults/KLShortCutKeyFieldEditor.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLHotKeyTextField.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLKeyNames.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace {

constexpr int kReturnKeyCode = 36;
constexpr int kKeypadEnterKeyCode = 76;
constexpr quint64 kHotKeyModifierMask = 0x1E0000;
constexpr char16_t kBackTab = 0x19;

} // namespace

KLShortCutKeyFieldEditor::KLShortCutKeyFieldEditor(QObject *parent)
    : QObject(parent)
{
}

void KLShortCutKeyFieldEditor::attach(KLHotKeyTextField *field)
{
    if (field->tag() == KLHotKeyTextField::kHotKeyFieldTag)
        field->installEventFilter(this);
}

bool KLShortCutKeyFieldEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<KLHotKeyTextField *>(watched);
    if (!field)
        return false;
    if (event->type() != QEvent::FocusIn && field != mDelegate)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        becomeFirstResponder(field);
        return false;
    case QEvent::FocusOut:
        resignFirstResponder();
        return false;
    case QEvent::ShortcutOverride:
        // Every key equivalent is the editor's while a hot key is recorded.
        event->accept();
        return true;
    case QEvent::KeyPress: {
        const platform::Event keyEvent = platform::Event::fromKeyEvent(*static_cast<QKeyEvent *>(event), *field);
        if (keyEvent.type() == platform::EventType::KeyDown)
            handleTheEvent(keyEvent);
        return true;
    }
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

void KLShortCutKeyFieldEditor::handleTheEvent(const platform::Event &event)
{
    const quint64 flags = event.modifierFlags();
    QString characters = event.charactersIgnoringModifiers();
    const int code = event.keyCode();
    if (code != kReturnKeyCode && code != kKeypadEnterKeyCode)
        setDefaultValue();
    if (characters == QString(QChar(kBackTab)))
        characters = QStringLiteral("\t");
    const char16_t character = characters.isEmpty() ? 0 : characters.at(0).unicode();
    const quint32 modifiers = quint32(flags & kHotKeyModifierMask);
    const bool acceptable = !characters.isEmpty()
        && (modifiers != 0 || strForCharself(quint16(code), character).has_value());
    if (acceptable) {
        const QString text = stringForKeyCodeAndModifierFlags(quint16(code), character, modifiers);
        if (const auto menuName = menuUsing(text)) {
            KLAlertPresenter::show(
                preferenceAlert(localizedPreferenceString(QStringLiteral("Key in use title")),
                                formattedPreferenceString(QStringLiteral("Key in use message"), { text, *menuName })));
        } else {
            mModifier = modifiers;
            mKeyCode = code;
            mShortcutCharacter = characters;
            if (mDelegate)
                mDelegate->setText(text);
        }
    }
    endEditing();
}

std::optional<QString> KLShortCutKeyFieldEditor::menuUsing(const QString &shortcutText)
{
    for (const QVariant &entry : shortCutsUsed()) {
        const QVariantMap item = entry.toMap();
        if (item.value(QStringLiteral("KeyValue")).toString() != shortcutText)
            continue;
        QString name = item.value(QStringLiteral("MenuName")).toString();
        if (name == QStringLiteral("Show Information View")) {
            const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
            if (layout && layout->isInfoShown())
                name = QStringLiteral("Hide Information View");
        }
        return name;
    }
    return std::nullopt;
}

void KLShortCutKeyFieldEditor::acceptHotKeyForEvent(const std::optional<platform::Event> &event)
{
    if (event)
        handleTheEvent(*event);
}

void KLShortCutKeyFieldEditor::setDefaultValue()
{
    mKeyCode = 0;
    mModifier = 0;
    mShortcutCharacter.clear();
}

void KLShortCutKeyFieldEditor::replaceString(const QString &oldText, const QString &newText)
{
    if (mDelegate)
        mDelegate->setText(newText + mDelegate->text().mid(oldText.size()));
}

void KLShortCutKeyFieldEditor::setPreviousHotKey(const QString &text)
{
    if (mDelegate)
        mDelegate->setText(text);
}

void KLShortCutKeyFieldEditor::endEditing()
{
    if (mDelegate)
        mDelegate->clearFocus();
}

QVariantList KLShortCutKeyFieldEditor::shortCutsUsed()
{
    const QString path = platform::Bundle::mainBundle().pathForResource(QStringLiteral("ShortCutsDictionary"), QStringLiteral("plist"));
    if (path.isEmpty())
        return {};
    const auto contents = platform::PropertyList::readFile(path);
    if (!contents)
        return {};
    return contents->toMap().value(QStringLiteral("ShortcutKeys")).toList();
}

void KLShortCutKeyFieldEditor::becomeFirstResponder(KLHotKeyTextField *field)
{
    mDelegate = field;
    if (field->buttonMode() == KLHotKeyTextField::kNonEditingMode)
        field->setButtonMode(KLHotKeyTextField::kEditingMode);
    mIsEditingInProgress = true;
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->clear();
    platform::NotificationCenter::defaultCenter().post(kKLShortCutKeyFieldEditorBeginEditing);
}

void KLShortCutKeyFieldEditor::resignFirstResponder()
{
    KLHotKeyTextField *field = mDelegate;
    const QString identifier = field->parentWidget() ? field->parentWidget()->objectName() : QString();
    mIsEditingInProgress = false;
    if (field->text().isEmpty())
        platform::NotificationCenter::defaultCenter().post(kResetHotKeyNotification, this,
                                                           { { QStringLiteral("identifier"), identifier } });
    field->setAlignment(Qt::AlignCenter);
    // The session's end is the field's end of editing: the pane stores or
    // refuses the edit before the helper hears that recording is over.
    Q_EMIT field->editingEnded();
    platform::NotificationCenter::defaultCenter().post(kKLShortCutKeyFieldEditorEndEditing);
    mDelegate = nullptr;
}
