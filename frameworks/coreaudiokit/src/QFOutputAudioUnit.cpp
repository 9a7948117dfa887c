/*
 * Drives the default output unit, optionally through two converter units that bring six channels
 * down to the one or two the device has. Data runs from the source to the converter, where
 * foldDown mixes the other channels into left and right after each render, then to the fitting
 * unit, whose channel map keeps just those buffers, and on to the output unit. Without
 * useConverter the calls fall through to QFAudioUnit. addToGraph has to precede the format and
 * connection calls, since these choose their route by whether the converter exists.
 */
#include "QFCoreAudioKit/QFOutputAudioUnit.h"

#include "KitStatusLog.h"

#include <algorithm>

using platform::AudioStatus;
using platform::fourCharCode;
namespace audiostatus = platform::audiostatus;

namespace {

constexpr KitLogSite kOutputUnitSite { "QFAudioUnit", "QFCoreAudioKit/QFCoreAudioKit/QFOutputAudioUnit" };

// The buffer of each channel by its label, or where a 5.1 sound usually has it.
struct FrontAndRear
{
    int left = 0;
    int center = 1;
    int right = 2;
    int leftSurround = 4;
    int rightSurround = 5;
};

FrontAndRear locateChannels(const std::vector<quint32> &labels)
{
    FrontAndRear channels;
    // A label's place in the list is its buffer index, and a missing label keeps the default. If
    // the list starts with left, right, center, then right becomes 1 and center 2; an empty list
    // leaves 0, 1, 2, 4 and 5.
    const auto find = [&labels](quint32 label, int fallback) {
        const auto found = std::find(labels.begin(), labels.end(), label);
        return found == labels.end() ? fallback : int(found - labels.begin());
    };
    channels.left = find(platform::channellabel::kLeft, channels.left);
    channels.right = find(platform::channellabel::kRight, channels.right);
    channels.center = find(platform::channellabel::kCenter, channels.center);
    channels.leftSurround = find(platform::channellabel::kLeftSurround, channels.leftSurround);
    channels.rightSurround = find(platform::channellabel::kRightSurround, channels.rightSurround);
    return channels;
}

constexpr int kLfeBuffer = 3;
constexpr int kSurroundBuffers = 6;

} // namespace

QFOutputAudioUnit::QFOutputAudioUnit()
    : QFAudioUnit(kitComponentDescription(fourCharCode("auou"), fourCharCode("def "), fourCharCode("appl"))),
      mConverterDescription(kitComponentDescription(fourCharCode("aufc"), fourCharCode("conv"), fourCharCode("appl")))
{
}

QFOutputAudioUnit *getDefaultSystemUnit()
{
    return new QFOutputAudioUnit();
}

AudioStatus QFOutputAudioUnit::addToGraph(platform::AudioGraph &graph)
{
    if (useConverter) {
        if (const AudioStatus status = loggedStatus(kOutputUnitSite, addSingleNode(graph, mConverterDescription, mConverterNode, mConverterUnit), __LINE__))
            return status;
        // The device format and the layout are read on each render, so later changes to them reach
        // the callback. It captures this, so the object has to live as long as the converter can
        // call it. Only after the render do the buffers hold the converter's output.
        mConverterUnit->setRenderNotification([this](platform::RenderPhase phase, int, platform::AudioBuffers &buffers, qint64) {
            if (phase == platform::RenderPhase::PostRender)
                foldDown(buffers, mDeviceFormat.channels, mInputChannelLayout);
        });
        // addSingleNode fills a plain AudioUnit pointer, while setChannelMap is called through the
        // converter type; hence the cast, with a unit of another type reported as
        // kInvalidProperty.
        platform::AudioUnit *fitting = nullptr;
        if (const AudioStatus status = loggedStatus(kOutputUnitSite, addSingleNode(graph, mConverterDescription, mFittingNode, fitting), __LINE__))
            return status;
        mFittingUnit = dynamic_cast<platform::FormatConverterUnit *>(fitting);
        if (!mFittingUnit)
            return loggedStatus(kOutputUnitSite, audiostatus::kInvalidProperty, __LINE__);
    }
    return QFAudioUnit::addToGraph(graph);
}

AudioStatus QFOutputAudioUnit::removeFromGraph(platform::AudioGraph &graph)
{
    for (AUNode *node : { &mConverterNode, &mFittingNode })
        if (*node) {
            graph.removeNode(*node);
            *node = 0;
        }
    mConverterUnit = nullptr;
    mFittingUnit = nullptr;
    return QFAudioUnit::removeFromGraph(graph);
}

AudioStatus QFOutputAudioUnit::connectUnit(platform::AudioGraph &graph, QFAudioUnit *source)
{
    if (!mConverterNode)
        return QFAudioUnit::connectUnit(graph, source);
    if (source && source->getAudioNode())
        if (const AudioStatus status = loggedStatus(kOutputUnitSite, connectNodes(graph, source->getAudioNode(), 0, mConverterNode, 0), __LINE__))
            return status;
    if (const AudioStatus status = loggedStatus(kOutputUnitSite, connectNodes(graph, mConverterNode, 0, mFittingNode, 0), __LINE__))
        return status;
    return loggedStatus(kOutputUnitSite, connectNodes(graph, mFittingNode, 0, getAudioNode(), 0), __LINE__);
}

// What the device is given: of six channels folded down, its own channels.
platform::AudioFormat QFOutputAudioUnit::fittedFormat(const platform::AudioFormat &format) const
{
    // This test has to match the one in foldDown, or channels would be dropped without being mixed
    // in. Six channels become 1 on a mono device and 2 on a stereo one; eight channels, or six on
    // a six-channel device, stay as they are.
    if (format.channels != kSurroundBuffers || mDeviceFormat.channels > 2)
        return format;
    return { format.sampleRate, mDeviceFormat.channels == 1 ? 1 : 2 };
}

AudioStatus QFOutputAudioUnit::setInputFormat(const platform::AudioFormat &format)
{
    if (!mConverterUnit)
        return QFAudioUnit::setInputFormat(format);
    if (const AudioStatus status = loggedStatus(kOutputUnitSite, mConverterUnit->setInputFormat(0, format), __LINE__))
        return status;
    return loggedStatus(kOutputUnitSite, mFittingUnit->setInputFormat(0, format), __LINE__);
}

AudioStatus QFOutputAudioUnit::setOutputFormat(const platform::AudioFormat &format)
{
    if (!mConverterUnit)
        return QFAudioUnit::setOutputFormat(format);
    if (const AudioStatus status = loggedStatus(kOutputUnitSite, mConverterUnit->setOutputFormat(0, format), __LINE__))
        return status;
    const platform::AudioFormat fitted = fittedFormat(format);
    const FrontAndRear at = locateChannels(mInputChannelLayout);
    // foldDown leaves its result in the left and right buffers, so the map finds them by the same
    // lookup: with no labels, {0, 2} for stereo and {0} for mono. The map is fixed here while
    // foldDown reads the layout at render time, so a new layout needs another call.
    std::vector<int> map;
    if (fitted.channels != format.channels)
        map = fitted.channels == 1 ? std::vector<int> { at.left } : std::vector<int> { at.left, at.right };
    if (const AudioStatus status = loggedStatus(kOutputUnitSite, mFittingUnit->setChannelMap(std::move(map)), __LINE__))
        return status;
    if (const AudioStatus status = loggedStatus(kOutputUnitSite, mFittingUnit->setOutputFormat(0, fitted), __LINE__))
        return status;
    return QFAudioUnit::setInputFormat(fitted);
}

void QFOutputAudioUnit::foldDown(platform::AudioBuffers &buffers, int deviceChannels, const std::vector<quint32> &labels)
{
    if (deviceChannels > 2 || buffers.channels() != kSurroundBuffers)
        return;
    const FrontAndRear at = locateChannels(labels);
    const auto value = [&buffers](int channel, qsizetype i) { return buffers.channel(channel)[i]; };
    // Each frame's sums read its channels as they were rendered.
    for (qsizetype i = 0; i < buffers.frames(); ++i) {
        const float center = value(at.center, i) + value(kLfeBuffer, i);
        const float left = value(at.left, i) + center + value(at.leftSurround, i);
        const float right = value(at.right, i) + center + value(at.rightSurround, i);
        if (deviceChannels == 1) {
            // Both sums contain center, so it is taken off once. With left 0.1, center 0.2, right
            // 0.3, LFE 0.05, left surround 0.1 and right surround 0, the local center is 0.25,
            // left 0.45, right 0.55 and the mono value 0.75.
            const float all = left + right - center;
            buffers.channel(at.left)[i] = all;
            buffers.channel(at.right)[i] = all;
        } else {
            buffers.channel(at.left)[i] = left;
            buffers.channel(at.right)[i] = right;
        }
    }
}
