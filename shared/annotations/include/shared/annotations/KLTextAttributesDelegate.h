#pragma once

#include <QString>

#include <memory>

class KLUndoManager;

// The owner of a text style record (KLTextAttributes): told before and after
// each change of a value the user sees, by the value's key
// (KLTextKeys.h), and asked for the undo manager changes register with.
class KLTextAttributesDelegate
{
public:
    virtual ~KLTextAttributesDelegate() = default;

    virtual void propertyWillChangeForKey(const QString &key) = 0;
    virtual void propertyDidChangeForKey(const QString &key) = 0;
    // Null registers nothing; the values change all the same.
    virtual std::shared_ptr<KLUndoManager> getActiveUndoManager() const = 0;
};
