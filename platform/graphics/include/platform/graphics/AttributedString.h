#pragma once

#include "platform/graphics/TextAttributes.h"

#include <QString>

#include <functional>
#include <vector>

namespace platform {

// A range of characters (UTF-16 code units) of a string.
struct TextRange
{
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    bool operator==(const TextRange &other) const = default;
};

// Text with attributes over ranges of it: a value type. The runs cover the
// whole string in order, none is empty, and neighbouring runs always differ
// in their attributes. Ranges given to the operations are clamped to the
// string.
class AttributedString
{
public:
    struct Run
    {
        TextRange range;
        TextAttributes attributes;

        bool operator==(const Run &other) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(const QString &string, const TextAttributes &attributes = {});
    // Text and the lengths and attributes of its runs, in order (their
    // locations are worked out); empty runs are dropped, equal neighbours
    // joined, runs are cut at the string's end, and the string beyond the
    // last run has no attributes.
    static AttributedString withRuns(const QString &string, std::vector<Run> runs);

    const QString &string() const { return mString; }
    qsizetype length() const { return mString.size(); }
    bool isEmpty() const { return mString.isEmpty(); }
    const std::vector<Run> &runs() const { return mRuns; }

    // The attributes of the character at `index`, and the whole run that
    // shares them; nothing set (and an empty range at index) outside the string.
    TextAttributes attributesAt(qsizetype index, TextRange *effectiveRange = nullptr) const;

    // Replaces the attributes over the range.
    void setAttributes(const TextAttributes &attributes, TextRange range);
    // Sets, over the range, the attributes that `attributes` sets and keeps
    // the others.
    void addAttributes(const TextAttributes &attributes, TextRange range);
    // Sets the attributes over the whole string.
    void addAttributes(const TextAttributes &attributes) { addAttributes(attributes, wholeRange()); }

    void append(const AttributedString &other);
    AttributedString attributedSubstring(TextRange range) const;

    TextRange wholeRange() const { return { 0, length() }; }
    bool operator==(const AttributedString &other) const = default;

private:
    TextRange clamped(TextRange range) const;
    // Splits the runs at the range's ends, changes those inside, merges equal neighbours.
    void changeRuns(TextRange range, const std::function<void(TextAttributes &)> &change);
    // Makes a run start at `position` and answers its index.
    std::size_t splitAt(qsizetype position);
    void coalesce();

    QString mString;
    std::vector<Run> mRuns;
};

} // namespace platform
