#include "platform/foundation/XmlNames.h"

namespace platform {

XmlNames::Element &XmlNames::element(QStringView name)
{
    if (const auto found = mElements.find(name); found != mElements.end())
        return found->second;
    QString made = name.toString();
    return mElements.emplace(made, Element { made, {}, {} }).first->second;
}

const QString &XmlNames::shared(std::vector<QString> &texts, size_t index, QStringView text)
{
    if (index >= texts.size())
        texts.resize(index + 1);
    // A place not yet used holds the null text, which an empty value
    // would equal: the value read stays an empty text, never a null one.
    if (texts[index].isNull() || texts[index] != text)
        texts[index] = text.toString();
    return texts[index];
}

} // namespace platform
