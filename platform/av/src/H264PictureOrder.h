#pragma once

#include <QHash>

#include <span>

namespace platform {

// Tells, from the slice headers of an H.264 stream's access units (Annex B),
// whether each picture follows the pictures it may refer to: a reference
// picture lost in between shows as a gap in the frame numbers. From a gap on,
// and before the first key frame (IDR), pictures are not decodable as they
// should be, up to the next key frame.
class H264PictureOrder
{
public:
    // Takes the access unit's parameter sets and answers whether its picture
    // decodes whole. An access unit without a slice answers true.
    bool follows(std::span<const uchar> accessUnit);

private:
    struct Sequence
    {
        int frameNumberBits = 4;
        bool separateColourPlanes = false;
    };

    void readSequence(std::span<const uchar> payload);
    void readPictureParameters(std::span<const uchar> payload);
    bool followsSlice(std::span<const uchar> payload, int type, bool reference);

    QHash<int, Sequence> mSequences;
    QHash<int, int> mSequenceOfPictureParameters;
    bool mInStep = false;
    int mPreviousReference = 0;
};

} // namespace platform
