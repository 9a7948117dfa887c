/*
 * Passes hot keys to one back-end and, when that refuses them, moves them to the next, which is
 * made only then. Accepted keys are remembered so that they can be registered again after the
 * move. The caller's handlers are kept here and follow() ties them to whichever back-end is
 * current, so the change needs nothing from the caller.
 */
#include "platform/capture/GlobalHotKeysFallback.h"

#include "CaptureLog.h"

#include <QTimer>

namespace platform {

GlobalHotKeysFallback::GlobalHotKeysFallback(std::unique_ptr<GlobalHotKeys> first, Next next)
    : mCurrent(std::move(first)), mNext(std::move(next))
{
    follow(*mCurrent);
}

GlobalHotKeysFallback::~GlobalHotKeysFallback()
{
    // These two handlers capture this object, so they are taken away before its members go.
    mCurrent->setRefusalHandler({});
    mCurrent->setBindingsHandler({});
}

void GlobalHotKeysFallback::setHandler(std::function<void(int id)> handler)
{
    mHandler = std::move(handler);
    mCurrent->setHandler(mHandler);
}

Error GlobalHotKeysFallback::registerHotKey(int id, int keyCode, quint32 modifierMask, const QString &description)
{
    Error error = mCurrent->registerHotKey(id, keyCode, modifierMask, description);
    // Only accepted keys are remembered for a move; an error goes straight back to the caller.
    if (error.isNull())
        mKeys.insert(id, { keyCode, modifierMask, description });
    return error;
}

void GlobalHotKeysFallback::unregisterHotKey(int id)
{
    mKeys.remove(id);
    mCurrent->unregisterHotKey(id);
}

void GlobalHotKeysFallback::unregisterAll()
{
    mKeys.clear();
    mCurrent->unregisterAll();
}

void GlobalHotKeysFallback::setBindingsHandler(std::function<void()> changed)
{
    mBindingsChanged = std::move(changed);
}

void GlobalHotKeysFallback::setRefusalHandler(std::function<void(const QString &)> refused)
{
    mRefused = std::move(refused);
}

void GlobalHotKeysFallback::follow(GlobalHotKeys &backend)
{
    backend.setHandler(mHandler);
    // Looks up the caller's handler when called, so setBindingsHandler() works at any time without
    // following the back-end again.
    backend.setBindingsHandler([this] {
        if (mBindingsChanged)
            mBindingsChanged();
    });
    backend.setRefusalHandler([this](const QString &refusal) { fallBack(refusal); });
}

void GlobalHotKeysFallback::fallBack(const QString &refusal)
{
    // With no further back-end to try, the refusal goes to the caller.
    if (!mNext) {
        if (mRefused)
            mRefused(refusal);
        return;
    }
    // mNext is emptied before it is called, so the move happens at most once.
    std::unique_ptr<GlobalHotKeys> next = std::exchange(mNext, nullptr)(refusal);
    qCInfo(lcCapture).noquote() << mCurrent->name() << "refused the hot keys (" << refusal << "); they go to" << next->name();
    // The refusal comes from within the back-end refusing: it goes once that is done.
    std::shared_ptr<GlobalHotKeys> refusing(std::exchange(mCurrent, std::move(next)));
    // The old back-end lives on for a moment and must not report keys or refusals here meanwhile.
    refusing->setHandler({});
    refusing->setBindingsHandler({});
    refusing->setRefusalHandler({});
    // The timer's copy of the pointer keeps the old back-end alive after this function returns,
    // until the event loop runs.
    QTimer::singleShot(0, [refusing] {});
    follow(*mCurrent);
    // A key the new back-end turns down is logged and stays in mKeys; the others are still tried.
    for (auto key = mKeys.cbegin(); key != mKeys.cend(); ++key) {
        if (const Error error = mCurrent->registerHotKey(key.key(), key->keyCode, key->modifierMask, key->description))
            qCWarning(lcCapture).noquote() << "hot key" << key.key() << "is not held by" << mCurrent->name() << ":"
                                           << error.localizedDescription();
    }
    // The new back-end may bind the keys differently, so the caller is told to look again.
    if (mBindingsChanged)
        mBindingsChanged();
}

} // namespace platform
