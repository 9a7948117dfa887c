#pragma once

// A single-line field that wants to hear when the user ends its editing with
// Return, Enter, Tab or Escape implements this too.
class KLTextViewDelegate
{
public:
    virtual ~KLTextViewDelegate() = default;

    virtual bool handlesEndEditing() const = 0;
    virtual void handleEndEditing() = 0;

protected:
    KLTextViewDelegate() = default;
    KLTextViewDelegate(const KLTextViewDelegate &) = default;
    KLTextViewDelegate &operator=(const KLTextViewDelegate &) = default;
};
