#pragma once

#include <QString>
#include <QStringView>

#include <unordered_map>
#include <vector>

namespace platform {

// The names of elements and attributes repeat through a document: each is
// copied out of the reader once a parse and shared after that. Elements of
// one name mostly carry the same attributes in the same order, so each
// element name remembers the attribute names it had last, by position, and
// their values too: a value equal to the last one at its place (a flag, a
// colour, a style) is shared rather than copied again.
class XmlNames
{
public:
    struct Element
    {
        QString name;
        std::vector<QString> attributeNames;
        std::vector<QString> attributeValues;
    };

    Element &element(QStringView name);

    // The text at `index` of `texts`, made equal to `text` first.
    static const QString &shared(std::vector<QString> &texts, size_t index, QStringView text);

private:
    struct Hash
    {
        using is_transparent = void;
        // Names are short: a plain hash of every character costs less than
        // the copy it saves, where Qt's own costs more.
        size_t operator()(QStringView name) const noexcept
        {
            size_t hash = size_t(name.size());
            for (const QChar character : name)
                hash = hash * 31 + character.unicode();
            return hash;
        }
    };
    struct Equal
    {
        using is_transparent = void;
        bool operator()(QStringView one, QStringView other) const noexcept { return one == other; }
    };
    std::unordered_map<QString, Element, Hash, Equal> mElements;
};

} // namespace platform
