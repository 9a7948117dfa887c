#pragma once

// A tool that takes over the editor's clipboard and delete commands while it
// holds something of its own to work on (the area selection's outline).
// For each command the editor first asks the active tool's creator whether
// it handles it; when it does, the tool's answer enables the command and the
// tool runs it, otherwise the editor acts on its selected annotations.
class KLAnnotationOperationProtocol
{
public:
    virtual ~KLAnnotationOperationProtocol() = default;

    virtual bool handlesCopyAction() const = 0;
    virtual bool shouldCopyEnabled() const = 0;
    virtual void copyItems() = 0;
    virtual bool handlesCutAction() const = 0;
    virtual bool shouldCutEnabled() const = 0;
    virtual void cutItems() = 0;
    virtual bool handlesDeleteAction() const = 0;
    virtual bool shouldDeleteEnabled() const = 0;
    virtual void deleteSelectedItems() = 0;
    virtual bool handlesDuplicateAction() const = 0;
    virtual bool shouldDuplicateEnabled() const = 0;
    virtual void duplicateSelectedItems() = 0;
};
