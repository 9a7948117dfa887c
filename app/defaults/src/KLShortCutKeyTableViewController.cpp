#include "app/defaults/KLShortCutKeyTableViewController.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLCapturingPreferences.h"
#include "app/defaults/KLHotKeyTextField.h"
#include "app/defaults/KLShortCutKeyFieldEditor.h"
#include "app/defaults/KLShortCutPreferences.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLHelperHotKeyLink.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLSymbolicHotkeysValidator.h"
#include "shared/defaults/KLSystemShortcutConflicts.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kRowHeight = 19;

// The label key of each action; two take the application's name.
QString labelKeyForAction(const QString &action)
{
    static const QHash<QString, QString> keys = {
        { KLHotKeyActions::kShowKelvano, QStringLiteral("kInvokeApp") },
        { KLHotKeyActions::kFullscreenCapture, QStringLiteral("kFullScreenPreferenceCapture") },
        { KLHotKeyActions::kTimedFullscreenCapture, QStringLiteral("kTimedFullScreenPreferenceCapture") },
        { KLHotKeyActions::kSelectionCapture, QStringLiteral("kSelectionPreferenceCapture") },
        { KLHotKeyActions::kObjectCapture, QStringLiteral("kObjectPreferenceCapture") },
        { KLHotKeyActions::kMenuCapture, QStringLiteral("kMenuPreferenceCapture") },
        { KLHotKeyActions::kCaptureFloatingPanels, QStringLiteral("kFloatingWindowPreferenceCapture") },
        { KLHotKeyActions::kFullscreenRecording, QStringLiteral("kFullScreenPreferenceRecording") },
        { KLHotKeyActions::kSelectionRecording, QStringLiteral("kSelectionPreferenceRecording") },
        { KLHotKeyActions::kSnapActiveBrowserURL, QStringLiteral("kSnapCurrentSafariURL") },
        { KLHotKeyActions::kOpenCurrentURL, QStringLiteral("kOpenCurrentURLInKelvano") },
        { KLHotKeyActions::kStopVideoRecording, QStringLiteral("kStopVideoRecording") },
        { KLHotKeyActions::kPauseVideoRecording, QStringLiteral("kPauseVideoRecording") },
    };
    return keys.value(action);
}

} // namespace

KLShortCutKeyTableViewController::KLShortCutKeyTableViewController(KLShortCutKeyFieldEditor &editor, QObject *parent)
    : QObject(parent), mFieldEditor(editor)
{
    for (qint64 row = 0;; ++row) {
        const auto action = KLHotKeyActions::mapKeys(row);
        if (!action)
            break;
        mDescriptionKeysArray.append(*action);
        mDescriptionArray.append(descriptionForAction(*action));
    }
    mHotKeysDictionary = KLHotKeyTable::stored().value_or(KLHotKeyTable());
    rebuildStateArray();
    mResetObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kResetHotKeyNotification, [this](const platform::Notification &n) { setPreviousHotKey(n); });
}

KLShortCutKeyTableViewController::~KLShortCutKeyTableViewController() = default;

QString KLShortCutKeyTableViewController::descriptionForAction(const QString &action)
{
    return formattedPreferenceString(labelKeyForAction(action), { KLAppInfo::appName() });
}

QWidget *KLShortCutKeyTableViewController::view()
{
    if (!mView)
        buildRows();
    return mView;
}

void KLShortCutKeyTableViewController::buildRows()
{
    mView = new QWidget;
    mView->setObjectName(QStringLiteral("KLShortCutKeyTable"));
    mView->setAutoFillBackground(true);
    QPalette palette = mView->palette();
    palette.setColor(QPalette::Window, KLValue::hotKeyTableViewBackgroundColor());
    mView->setPalette(palette);
    auto *layout = new QVBoxLayout(mView);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);
    for (qsizetype row = 0; row < numberOfRows(); ++row) {
        auto *rowView = new QWidget(mView);
        rowView->setObjectName(QString::number(row));
        rowView->setMinimumHeight(kRowHeight);
        auto *rowLayout = new QHBoxLayout(rowView);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(3);
        auto *check = new QCheckBox(rowView);
        auto *label = new QLabel(rowView);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(KLValue::preferenceTextColor().name()));
        auto *field = new KLHotKeyTextField(rowView);
        field->setObjectName(QStringLiteral("Row%1").arg(row));
        mFieldEditor.attach(field);
        rowLayout->addWidget(check);
        rowLayout->addWidget(label, 1);
        rowLayout->addWidget(field);
        layout->addWidget(rowView);
        mRows.append(rowView);
        connect(check, &QCheckBox::clicked, this, [this, row] { hotKeysStateChanged(row); });
        connect(field, &KLHotKeyTextField::editingEnded, this, [this, row] { controlTextDidEndEditing(row); });
        connect(field, &KLHotKeyTextField::hotKeyButtonTapped, this, [this, row] { changeEditingMode(row); });
    }
    layout->addStretch(1);
    refreshView();
}

QCheckBox *KLShortCutKeyTableViewController::hotKeyStateButton(qsizetype row) const
{
    return row < mRows.size() ? mRows[row]->findChild<QCheckBox *>() : nullptr;
}

KLHotKeyTextField *KLShortCutKeyTableViewController::hotKeyField(qsizetype row) const
{
    return row < mRows.size() ? mRows[row]->findChild<KLHotKeyTextField *>() : nullptr;
}

QLabel *KLShortCutKeyTableViewController::descriptionLabel(qsizetype row) const
{
    return row < mRows.size() ? mRows[row]->findChild<QLabel *>() : nullptr;
}

void KLShortCutKeyTableViewController::getShortCutKeysFromUserDefaults()
{
    if (const auto stored = KLHotKeyTable::stored()) {
        mHotKeysDictionary = *stored;
        rebuildStateArray();
    }
    refreshView();
}

void KLShortCutKeyTableViewController::refreshView()
{
    for (qsizetype row = 0; row < mRows.size(); ++row)
        loadRow(row);
}

void KLShortCutKeyTableViewController::loadRow(qsizetype row)
{
    const bool on = row < mHotKeyStateArray.size() && mHotKeyStateArray[row] == KLHotKeyRecord::kYes;
    hotKeyStateButton(row)->setChecked(on);
    KLHotKeyTextField *field = hotKeyField(row);
    setEditingMode(on, field);
    const QString command = labelForRow(row);
    descriptionLabel(row)->setText(command);
    // The box, the field and its button show no words of their own: the command names them.
    hotKeyStateButton(row)->setAccessibleName(command);
    field->setAccessibleName(command);
    if (field != mFieldEditor.delegate())
        field->setText(mHotKeysDictionary.record(mDescriptionKeysArray[row]).shortcutString());
}

QString KLShortCutKeyTableViewController::labelForRow(qsizetype row) const
{
    if (mDescriptionKeysArray[row] == KLHotKeyActions::kTimedFullscreenCapture)
        return formattedPreferenceString(QStringLiteral("Capture Fullscreen with Delay (%d sec)"),
                                         { KLUserDefaults::integerForKey(KLCapturingPreferences::kCountDownTimerKey) });
    return mDescriptionArray[row];
}

void KLShortCutKeyTableViewController::rebuildStateArray()
{
    mHotKeyStateArray.clear();
    for (const QString &action : mDescriptionKeysArray) {
        const KLHotKeyRecord record = mHotKeysDictionary.record(action);
        if (record.hasHotkeyEnabledState())
            mHotKeyStateArray.append(record.hotkeyEnabledState());
    }
}

std::optional<QString> KLShortCutKeyTableViewController::menuNameForKey(const QString &shortcutText) const
{
    for (const QString &action : mHotKeysDictionary.actions()) {
        if (mHotKeysDictionary.record(action).shortcutString() == shortcutText)
            return action;
    }
    return std::nullopt;
}

void KLShortCutKeyTableViewController::setEditingMode(bool editable, KLHotKeyTextField *field)
{
    field->setEnabled(editable);
}

void KLShortCutKeyTableViewController::setPreviousHotKey(const platform::Notification &notification)
{
    bool ok = false;
    const qsizetype row = notification.userInfo.value(QStringLiteral("identifier")).toString().toLongLong(&ok);
    if (ok && row >= 0 && row < numberOfRows())
        mFieldEditor.setPreviousHotKey(mHotKeysDictionary.record(mDescriptionKeysArray[row]).shortcutString());
}

std::optional<QString> KLShortCutKeyTableViewController::refusalFor(qsizetype row, const QString &text) const
{
    const QString &action = mDescriptionKeysArray[row];
    const KLHotKeyRecord own = mHotKeysDictionary.record(action);
    if (text == KLHotKeyRecord::noneText() || text == own.shortcutString())
        return std::nullopt;
    if (const auto other = menuNameForKey(text)) {
        const qsizetype otherRow = mDescriptionKeysArray.indexOf(*other);
        const QString name = otherRow >= 0 ? mDescriptionArray[otherRow] : *other;
        return formattedPreferenceString(QStringLiteral("Key in use message"), { text, name });
    }
    const bool recorded = mFieldEditor.keyCode() != 0 || mFieldEditor.modifier() != 0
        || !mFieldEditor.shortcutCharacter().isEmpty();
    // Hot keys that may take over the desktop's shortcuts are not checked against them.
    if (!recorded || KLUserDefaults::integerForKey(kEnableAssistiveDeviceState) == 1)
        return std::nullopt;
    if (const auto source = KLSymbolicHotkeysValidator::systemUseOfHotkey(int(mFieldEditor.keyCode()),
                                                                          int(mFieldEditor.modifier())))
        return formattedPreferenceString(QStringLiteral("Key used by desktop message"), { text, *source });
    return std::nullopt;
}

void KLShortCutKeyTableViewController::controlTextDidEndEditing(qsizetype row)
{
    if (row < 0 || row >= numberOfRows())
        return;
    const QString &action = mDescriptionKeysArray[row];
    KLHotKeyTextField *field = hotKeyField(row);
    const QString text = field->text();
    field->setButtonMode(KLHotKeyTextField::kNonEditingMode);
    KLHotKeyRecord record = KLHotKeyTable::stored().value_or(KLHotKeyTable()).record(action);
    if (const auto refusal = refusalFor(row, text)) {
        mIsConflictingHotkeys = true;
        field->setText(mHotKeysDictionary.record(action).shortcutString());
        KLAlertPresenter::show(preferenceAlert(localizedPreferenceString(QStringLiteral("Key in use title")), *refusal));
        refreshView();
    } else {
        mIsConflictingHotkeys = false;
        const qint64 code = mFieldEditor.keyCode();
        const qint64 modifier = mFieldEditor.modifier();
        const QString characters = mFieldEditor.shortcutCharacter();
        if (code != 0 || modifier != 0 || !characters.isEmpty()) {
            record.setCombination(text, int(code), quint32(modifier));
            record.setShortcutCharacter(characters);
        }
    }
    mHotKeysDictionary.setRecord(action, record);
    storeHotKeyTable();
    mFieldEditor.setDefaultValue();
}

void KLShortCutKeyTableViewController::storeHotKeyTable()
{
    refreshView();
    mHotKeysDictionary.store();
}

void KLShortCutKeyTableViewController::hotKeysStateChanged(qsizetype row)
{
    if (row < 0 || row >= numberOfRows())
        return;
    const QString &action = mDescriptionKeysArray[row];
    KLHotKeyTable all = KLHotKeyTable::stored().value_or(KLHotKeyTable());
    KLHotKeyRecord stored = all.record(action);
    KLHotKeyRecord memory = mHotKeysDictionary.record(action);
    const bool nowOn = stored.hotkeyEnabledState() != KLHotKeyRecord::kYes;
    for (KLHotKeyRecord *record : { &stored, &memory }) {
        record->setHotKeyControlState(nowOn ? KLHotKeyRecord::kRegister : KLHotKeyRecord::kUnregister);
        record->setHotkeyEnabledState(nowOn ? KLHotKeyRecord::kYes : KLHotKeyRecord::kNo);
    }
    stored.setCombination(memory.shortcutString(), memory.shortCut(), memory.modifier());
    mHotKeysDictionary.setRecord(action, memory);
    all.setRecord(action, stored);
    all.store();
    KLHotKeyTextField *field = hotKeyField(row);
    setEditingMode(nowOn, field);
    if (!nowOn) {
        field->clearFocus();
        // A switched-off hot key that collides with the desktop loses its key,
        // here and in the table that is written back below.
        KLSystemShortcutConflicts::setHotkeysPresentInSystemPreferenceToNull(row);
        mHotKeysDictionary.setRecord(action, KLHotKeyTable::stored().value_or(all).record(action));
    }
    if (const auto link = KLHelperHotKeyLink::registered()) {
        if (KLUserDefaults::integerForKey(kEnableAssistiveDeviceState) == 1 && nowOn) {
            if (!link->showHotKeyAlert())
                link->registerHotkeysInHelper();
        } else {
            link->registerHotkeysInHelper();
        }
    }
    rebuildStateArray();
    storeHotKeyTable();
    KLAnalyticsSink::post(kHotKeysUsageEvent,
                          { { nowOn ? QStringLiteral("Hotkey-Turned-On") : QStringLiteral("Hotkey-Turned-Off"), action } });
}

void KLShortCutKeyTableViewController::changeEditingMode(qsizetype row)
{
    KLHotKeyTextField *field = hotKeyField(row);
    if (!field)
        return;
    const QString stored = mHotKeysDictionary.record(mDescriptionKeysArray[row]).shortcutString();
    if (field->buttonMode() == KLHotKeyTextField::kNonEditingMode) {
        field->setButtonMode(KLHotKeyTextField::kEditingMode);
        mView->setFocus();
        field->setFocus(Qt::OtherFocusReason);
    } else {
        field->setButtonMode(KLHotKeyTextField::kNonEditingMode);
        if (field->text() != stored)
            mFieldEditor.replaceString(field->text(), stored);
        field->clearFocus();
    }
}
