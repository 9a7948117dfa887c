/*
 * Orders two version strings by cutting each into runs of digits, single periods and other
 * characters, then comparing the runs pairwise from the left. The first pair that differs decides;
 * if none does, the first surplus run of the longer version does. The answer tells how the first
 * version stands to the second.
 */
#include "platform/foundation/VersionComparator.h"

#include "Digits.h"

#include <QStringView>
#include <vector>

namespace platform {

namespace {

enum class RunKind { Period,
                     Number,
                     Letters };

struct Run
{
    RunKind kind;
    QStringView text; // for a number: its digits without leading zeros
};

Run classify(QStringView text)
{
    // The text must not be empty, since front() is read below. Zero is stored as empty digits,
    // which makes it shorter, and so smaller, than other numbers; "05" is stored as "5" and equals
    // it.
    if (text == u".")
        return { RunKind::Period, text };
    if (!isDigit(text.front()))
        return { RunKind::Letters, text };
    if (text == u"0")
        return { RunKind::Number, QStringView() };
    qsizetype firstSignificant = 0;
    while (firstSignificant < text.size() && text.at(firstSignificant) == u'0')
        ++firstSignificant;
    if (firstSignificant == text.size()) // "00", "000": zero written as more than "0"
        return { RunKind::Letters, text };
    return { RunKind::Number, text.mid(firstSignificant) };
}

// The runs are views into version, so the string has to outlive them.
std::vector<Run> runsOf(const QString &version)
{
    std::vector<Run> runs;
    const QStringView text(version);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start + 1;
        if (text.at(start) != u'.') {
            const bool digits = isDigit(text.at(start));
            while (end < text.size() && text.at(end) != u'.' && isDigit(text.at(end)) == digits)
                ++end;
        }
        runs.push_back(classify(text.mid(start, end - start)));
        start = end;
    }
    return runs;
}

// Rank of the kinds against each other: a number beats a period, which beats letters.
int rank(RunKind kind)
{
    switch (kind) {
    case RunKind::Number:
        return 2;
    case RunKind::Period:
        return 1;
    case RunKind::Letters:
        return 0;
    }
    return 0;
}

VersionOrder orderOf(int comparison)
{
    return comparison < 0 ? VersionOrder::Older : comparison > 0 ? VersionOrder::Newer
                                                                 : VersionOrder::Same;
}

// How run a stands relative to run b.
VersionOrder compareRuns(const Run &a, const Run &b)
{
    if (a.kind != b.kind)
        return orderOf(rank(a.kind) - rank(b.kind));
    switch (a.kind) {
    case RunKind::Number:
        // Without leading zeros, more digits mean a larger number, so no conversion is needed and
        // length can't overflow: "10" beats "9". Equal lengths compare as text.
        if (a.text.size() != b.text.size())
            return orderOf(a.text.size() < b.text.size() ? -1 : 1);
        return orderOf(a.text.compare(b.text));
    case RunKind::Letters:
        return orderOf(b.text.compare(a.text)); // the run that sorts first is newer
    case RunKind::Period:
        break;
    }
    return VersionOrder::Same;
}

} // namespace

VersionOrder compareVersions(const QString &a, const QString &b)
{
    const std::vector<Run> runsA = runsOf(a);
    const std::vector<Run> runsB = runsOf(b);
    const std::size_t common = std::min(runsA.size(), runsB.size());
    for (std::size_t i = 0; i < common; ++i) {
        const VersionOrder order = compareRuns(runsA[i], runsB[i]);
        if (order != VersionOrder::Same)
            return order;
    }
    // Surplus letters mark an older version, anything else a newer one: "1.0b1" is older than
    // "1.0", while "1.0.1" is newer.
    if (runsA.size() > common)
        return runsA[common].kind == RunKind::Letters ? VersionOrder::Older : VersionOrder::Newer;
    if (runsB.size() > common)
        return runsB[common].kind == RunKind::Letters ? VersionOrder::Newer : VersionOrder::Older;
    return VersionOrder::Same;
}

} // namespace platform
