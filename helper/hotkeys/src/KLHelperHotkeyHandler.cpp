#include "helper/hotkeys/KLHelperHotkeyHandler.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLSymbolicHotkeysValidator.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/GlobalHotKeys.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcHotKeys, "pixmosa.helper.hotkeys")

bool isUsedByTheDesktop(const KLHotKeyRecord &record)
{
    bool present = false;
    KLSymbolicHotkeysValidator::iterateThroughSymbolicHotkeysPilstForKeycode(
        record.shortCut(), int(record.modifier()), present);
    return present;
}

} // namespace

KLHelperHotkeyHandler::KLHelperHotkeyHandler(QList<KLHotKeyRecord> hotKeys, platform::GlobalHotKeys &hotKeysBackend)
    : mHotKeys(std::move(hotKeys)), mBackend(hotKeysBackend)
{
    mEditingTimer.setSingleShot(true);
    mEditingTimer.setInterval(kEditingTimeLimit);
    connect(&mEditingTimer, &QTimer::timeout, this, [this] {
        qCInfo(lcHotKeys).noquote() << "hot-key editing ended by its time limit";
        setInHotkeyEditingMode(false);
        if (mEditingEnded)
            mEditingEnded();
    });
}

KLHelperHotkeyHandler::~KLHelperHotkeyHandler()
{
    releaseKeys();
}

QList<KLHotKeyRecord> KLHelperHotkeyHandler::hotKeysList(const std::optional<KLHotKeyTable> &table)
{
    QList<KLHotKeyRecord> list;
    if (!table)
        return list;
    for (const QString &action : KLHotKeyActions::listOrder())
        list.append(table->record(action));
    return list;
}

void KLHelperHotkeyHandler::registerHotKeys(bool on)
{
    releaseKeys();
    if (on)
        holdKeys();
}

void KLHelperHotkeyHandler::holdKeys()
{
    mBackend.setHandler([this](int id) { handleAction(actionForId(id)); });
    mRegistered = true;
    mRegistrationError = {};
    for (qsizetype index = 0; index < mHotKeys.size(); ++index) {
        const KLHotKeyRecord &record = mHotKeys.at(index);
        if (record.hotKeyControlState() == KLHotKeyRecord::kUnregister || record.isUnset() || record.fields().isEmpty())
            continue;
        if (isUsedByTheDesktop(record)) {
            mConflictingIndexes.append(int(index));
            qCInfo(lcHotKeys).noquote() << "hot key" << index << "is used by the desktop; not registered";
            continue;
        }
        const platform::Error error = mBackend.registerHotKey(int(index) + 1, record.shortCut(), record.modifier());
        if (error.isNull()) {
            mRegisteredIndexes.append(int(index));
        } else if (error.domain() == platform::kCaptureErrorDomain
                   && error.code() == platform::kCaptureKeyHeldElsewhere) {
            mConflictingIndexes.append(int(index));
            qCInfo(lcHotKeys).noquote() << "hot key" << index << "is held by another program";
        } else {
            mRegistrationError = error;
            qCWarning(lcHotKeys).noquote() << "hot key" << index << "was not registered:" << error.localizedDescription();
        }
    }
}

void KLHelperHotkeyHandler::releaseKeys()
{
    if (mRegistered) {
        mBackend.unregisterAll();
        mBackend.setHandler({});
    }
    mRegistered = false;
    mRegisteredIndexes.clear();
    mConflictingIndexes.clear();
}

void KLHelperHotkeyHandler::setInHotkeyEditingMode(bool editing)
{
    if (editing == mInHotkeyEditingMode)
        return;
    mInHotkeyEditingMode = editing;
    if (editing) {
        mRegisteredBeforeEditing = mRegistered;
        releaseKeys();
        mEditingTimer.start();
        return;
    }
    mEditingTimer.stop();
    if (mRegisteredBeforeEditing)
        registerHotKeys(true);
}

int KLHelperHotkeyHandler::actionForId(int id) const
{
    if (mInHotkeyEditingMode || id < 1 || id > mHotKeys.size())
        return -1;
    return id - 1;
}

void KLHelperHotkeyHandler::handleAction(int index)
{
    if (index < 0 || index >= mHotKeys.size())
        return;
    if (mHotKeys.at(index).hotKeyControlState() != KLHotKeyRecord::kRegister)
        return;
    if (mActionHandler)
        mActionHandler(index);
}
