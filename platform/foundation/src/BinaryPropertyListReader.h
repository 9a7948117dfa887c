#pragma once

#include "BinaryPropertyListLayout.h"
#include "platform/foundation/PropertyList.h"

#include <QVariant>

namespace platform {

// Turns a binary property list that BinaryPropertyListValidator passed into
// Qt values, straight from its bytes. Text comes back fit to be written in
// `textForm` (see PropertyListText).
class BinaryPropertyListReader
{
public:
    // Empty with `problem` set when the objects are not a property list.
    static QVariant read(const BinaryPropertyListLayout &layout, PropertyList::Format textForm, QString &problem);

private:
    BinaryPropertyListReader(const BinaryPropertyListLayout &layout, PropertyList::Format textForm, QString &problem)
        : mLayout(layout), mTextForm(textForm), mProblem(problem)
    {
    }

    QVariant object(quint64 index);
    QVariant integer(quint64 start, quint8 info) const;
    QVariant date(quint64 start) const;
    QVariant uid(quint64 start, quint8 info) const;
    QString text(quint64 offset) const;
    QByteArray storedKey(quint64 offset) const;
    QVariant array(quint64 offset);
    QVariant dictionary(quint64 offset);
    bool isSecondStoredKey(quint64 position, quint64 keyIndex) const;
    quint64 length(quint64 &position) const;

    const BinaryPropertyListLayout &mLayout;
    PropertyList::Format mTextForm;
    QString &mProblem;
};

} // namespace platform
