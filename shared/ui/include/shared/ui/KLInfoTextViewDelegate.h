#pragma once

// What a document information panel tells its notes view about the
// selection, for the placeholder of a view that cannot be edited.
class KLInfoTextViewDelegate
{
public:
    virtual ~KLInfoTextViewDelegate() = default;

    virtual bool areMultipleItemsSelected() const = 0;
    virtual bool isTrashSelected() const = 0;
    virtual bool canDrawPlaceHolderForTrash() const = 0;

protected:
    KLInfoTextViewDelegate() = default;
    KLInfoTextViewDelegate(const KLInfoTextViewDelegate &) = default;
    KLInfoTextViewDelegate &operator=(const KLInfoTextViewDelegate &) = default;
};
