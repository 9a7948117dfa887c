/*
 * Keeps a string together with attribute runs that cover it from end to end. Edits clamp the
 * requested range, split runs at its edges, change the runs in between and coalesce the result.
 * Between calls the runs are in text order, touch without gaps, are not empty and differ from
 * their neighbours; an empty string has none. Splitting and merging both rely on that order.
 */
#include "platform/graphics/AttributedString.h"

#include <algorithm>

namespace platform {

AttributedString::AttributedString(const QString &string, const TextAttributes &attributes)
    : mString(string)
{
    if (!mString.isEmpty())
        mRuns.push_back({ wholeRange(), attributes });
}

// Just the lengths of the given runs count; locations are recomputed so that the runs touch. For a
// string of size 10, lengths 4, 9 and 2 become 4, 6 and 0, and coalesce drops the empty one. A
// negative length counts as 0, and uncovered text at the end gets default attributes.
AttributedString AttributedString::withRuns(const QString &string, std::vector<Run> runs)
{
    AttributedString text;
    text.mString = string;
    qsizetype end = 0;
    for (Run &run : runs) {
        run.range.location = end;
        run.range.length = std::clamp<qsizetype>(run.range.length, 0, string.size() - end);
        end += run.range.length;
    }
    if (end < string.size())
        runs.push_back({ { end, string.size() - end }, {} });
    text.mRuns = std::move(runs);
    text.coalesce();
    return text;
}

// An index outside the text, its length included, yields default attributes and an empty range at
// that index.
TextAttributes AttributedString::attributesAt(qsizetype index, TextRange *effectiveRange) const
{
    const auto run = std::find_if(mRuns.begin(), mRuns.end(), [index](const Run &r) {
        return index >= r.range.location && index < r.range.end();
    });
    if (run == mRuns.end()) {
        if (effectiveRange)
            *effectiveRange = { index, 0 };
        return {};
    }
    if (effectiveRange)
        *effectiveRange = run->range;
    return run->attributes;
}

void AttributedString::setAttributes(const TextAttributes &attributes, TextRange range)
{
    changeRuns(range, [&](TextAttributes &run) { run = attributes; });
}

void AttributedString::addAttributes(const TextAttributes &attributes, TextRange range)
{
    changeRuns(range, [&](TextAttributes &run) { run = run.merged(attributes); });
}

void AttributedString::changeRuns(TextRange range, const std::function<void(TextAttributes &)> &change)
{
    range = clamped(range);
    if (range.length == 0)
        return;
    // The start is split first: the second split inserts behind it, so `first` stays valid. One
    // run of length 10 changed over {3, 4} gives first = 1 and last = 2.
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.end());
    for (std::size_t i = first; i < last; ++i)
        change(mRuns[i].attributes);
    coalesce();
}

void AttributedString::append(const AttributedString &other)
{
    // Taken before mString grows, as the added runs begin here.
    const qsizetype offset = length();
    mString += other.mString;
    for (Run run : other.mRuns) {
        run.range.location += offset;
        mRuns.push_back(run);
    }
    coalesce();
}

AttributedString AttributedString::attributedSubstring(TextRange range) const
{
    range = clamped(range);
    AttributedString result;
    result.mString = mString.mid(range.location, range.length);
    for (const Run &run : mRuns) {
        const qsizetype start = std::max(run.range.location, range.location);
        const qsizetype end = std::min(run.range.end(), range.end());
        if (start < end)
            result.mRuns.push_back({ { start - range.location, end - start }, run.attributes });
    }
    return result;
}

// A negative location uses up length: {-3, 5} becomes {0, 2}.
TextRange AttributedString::clamped(TextRange range) const
{
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, length());
    const qsizetype end = std::clamp<qsizetype>(range.location + std::max<qsizetype>(range.length, 0),
                                                start, length());
    return { start, end - start };
}

// Returns the index of the run starting at `position`, or the run count at the end of the text,
// which changeRuns takes as its exclusive bound.
std::size_t AttributedString::splitAt(qsizetype position)
{
    for (std::size_t i = 0; i < mRuns.size(); ++i) {
        Run &run = mRuns[i];
        if (run.range.location == position)
            return i;
        if (position > run.range.location && position < run.range.end()) {
            // Built before the run is shortened, because it needs the old end. `run` may dangle
            // after the insert.
            Run tail { { position, run.range.end() - position }, run.attributes };
            run.range.length = position - run.range.location;
            mRuns.insert(mRuns.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            return i + 1;
        }
    }
    return mRuns.size();
}

void AttributedString::coalesce()
{
    std::vector<Run> merged;
    merged.reserve(mRuns.size());
    for (const Run &run : mRuns) {
        if (run.range.length == 0)
            continue;
        if (!merged.empty() && merged.back().attributes == run.attributes)
            merged.back().range.length += run.range.length;
        else
            merged.push_back(run);
    }
    mRuns = std::move(merged);
}

} // namespace platform
