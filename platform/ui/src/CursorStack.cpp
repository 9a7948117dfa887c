/*
 * Keeps a stack of cursors in step with Qt's override cursors: adding an entry sets one override,
 * and removing an entry restores one. A cursor set while the stack is empty gets a marked entry of
 * its own, which endSetCursor later takes away, while pushed entries wait for pop.
 */
#include "platform/ui/CursorStack.h"

#include "platform/foundation/Dispatch.h"

#include <QGuiApplication>
#include <vector>

namespace platform {

namespace {

struct Entry
{
    Cursor cursor;
    bool isSet; // made by set() with nothing pushed
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> stack;
    return stack;
}

} // namespace

void CursorStack::push(const Cursor &cursor)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    entries().push_back({ cursor, false });
    QGuiApplication::setOverrideCursor(cursor.qCursor());
}

void CursorStack::pop()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (entries().empty())
        return;
    entries().pop_back();
    QGuiApplication::restoreOverrideCursor();
}

void CursorStack::set(const Cursor &cursor)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (entries().empty()) {
        entries().push_back({ cursor, true });
        QGuiApplication::setOverrideCursor(cursor.qCursor());
        return;
    }
    entries().back().cursor = cursor;
    QGuiApplication::changeOverrideCursor(cursor.qCursor());
}

Cursor CursorStack::current()
{
    return entries().empty() ? Cursor() : entries().back().cursor;
}

void CursorStack::endSetCursor()
{
    // After push and then set, the sole entry still has isSet false, since set only replaced its
    // cursor, so it stays until pop.
    if (entries().size() == 1 && entries().front().isSet) {
        entries().clear();
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace platform
