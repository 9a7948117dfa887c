/*
 * A one-call interface that the field holds by plain pointer, so an implementer must be unset
 * before it dies.
 */
#pragma once

// Hears clicks on a KLTextLineField.
class KLTextLineFieldDelegate
{
public:
    virtual ~KLTextLineFieldDelegate() = default;

    virtual void didClickOnTextField() = 0;

protected:
    KLTextLineFieldDelegate() = default;
    KLTextLineFieldDelegate(const KLTextLineFieldDelegate &) = default;
    KLTextLineFieldDelegate &operator=(const KLTextLineFieldDelegate &) = default;
};
