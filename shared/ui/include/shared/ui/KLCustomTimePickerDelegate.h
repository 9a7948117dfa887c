#pragma once

class KLCustomTimePickerView;

// Hears the time a KLCustomTimePickerView was set to.
class KLCustomTimePickerDelegate
{
public:
    virtual ~KLCustomTimePickerDelegate() = default;

    virtual void setCurrentTime(double seconds, KLCustomTimePickerView &sender) = 0;

protected:
    KLCustomTimePickerDelegate() = default;
    KLCustomTimePickerDelegate(const KLCustomTimePickerDelegate &) = default;
    KLCustomTimePickerDelegate &operator=(const KLCustomTimePickerDelegate &) = default;
};
