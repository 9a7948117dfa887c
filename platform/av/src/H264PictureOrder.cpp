/*
 * Tells whether coded H.264 pictures, given one after another, continue the frame numbering
 * without a gap. follows() splits an access unit into NAL units, stores the parameter sets it
 * meets and judges the picture by its first slice. The stored sets, the last reference frame
 * number and mInStep carry over between calls, so access units must come in decoding order and
 * parameter sets before the slices that use them. After a gap the answer stays false until a key
 * slice.
 */
#include "H264PictureOrder.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace platform {

namespace {

enum NalType {
    kSlice = 1,
    kKeySlice = 5,
    kSequenceParameters = 7,
    kPictureParameters = 8,
};

// Reads the bits of a NAL unit's payload, emulation prevention bytes removed.
class BitReader
{
public:
    explicit BitReader(std::span<const uchar> payload)
    {
        int zeros = 0;
        for (const uchar byte : payload) {
            // The bytes 0 0 3 1 are read as 0 0 1: the 3 was put in so that the payload never
            // looks like a start code, and would shift the fields after it.
            if (zeros >= 2 && byte == 3) {
                zeros = 0;
                continue;
            }
            zeros = byte == 0 ? zeros + 1 : 0;
            mBytes.push_back(byte);
        }
    }

    bool ok() const { return mOk; }

    unsigned bits(int count)
    {
        unsigned value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 1 | bit();
        return value;
    }

    // Exp-Golomb coded, unsigned and signed.
    unsigned ue()
    {
        int zeros = 0;
        // The bits 00101 have two leading zeros, so the value is 4 - 1 + 1 = 4. More than 31 zeros
        // fail, which keeps the shift below within 32 bits.
        while (mOk && bit() == 0)
            if (++zeros > 31)
                mOk = false;
        return mOk ? ((1u << zeros) - 1 + bits(zeros)) : 0;
    }
    int se()
    {
        const unsigned code = ue();
        // Codes 1, 2, 3 and 4 stand for 1, -1, 2 and -2.
        return code & 1 ? int((code + 1) / 2) : -int(code / 2);
    }

private:
    unsigned bit()
    {
        // Past the end bits read as 0 and ok() stays false, so callers can read a run of fields
        // and check once.
        if (mPosition >= mBytes.size() * 8) {
            mOk = false;
            return 0;
        }
        const unsigned value = (mBytes[mPosition / 8] >> (7 - mPosition % 8)) & 1;
        ++mPosition;
        return value;
    }

    std::vector<uchar> mBytes;
    size_t mPosition = 0;
    bool mOk = true;
};

void skipScalingList(BitReader &reader, int size)
{
    int last = 8;
    int next = 8;
    for (int j = 0; j < size && reader.ok(); ++j) {
        // Entries are coded as differences, and once one comes to 0 no more are stored: from 8, a
        // difference of -8 ends the reading, though the list has entries left.
        if (next != 0)
            next = (last + reader.se() + 256) % 256;
        last = next == 0 ? last : next;
    }
}

// Sequence parameters of these profiles carry extra fields before the frame number's length; a
// wrong answer would misplace the bits read after them.
bool hasChromaFormat(unsigned profile)
{
    switch (profile) {
    case 100:
    case 110:
    case 122:
    case 244:
    case 44:
    case 83:
    case 86:
    case 118:
    case 128:
    case 138:
    case 139:
    case 134:
    case 135:
        return true;
    default:
        return false;
    }
}

// The NAL units of an access unit in Annex B form: each after its start code.
std::vector<std::span<const uchar>> nalUnitsOf(std::span<const uchar> accessUnit)
{
    std::vector<std::span<const uchar>> units;
    size_t start = std::string::npos;
    const size_t size = accessUnit.size();
    for (size_t i = 0; i + 2 < size; ++i) {
        if (accessUnit[i] != 0 || accessUnit[i + 1] != 0 || accessUnit[i + 2] != 1)
            continue;
        if (start != std::string::npos) {
            // Zeros before a start code are not part of the unit. In 0 0 0 1 67 42 0 0 0 1 68
            // (hex) the second code is found at its last two zeros, and the one before them is cut
            // off, leaving 67 42.
            size_t end = i;
            while (end > start && accessUnit[end - 1] == 0)
                --end;
            units.push_back(accessUnit.subspan(start, end - start));
        }
        start = i + 3;
        i += 2;
    }
    if (start != std::string::npos && start < size)
        units.push_back(accessUnit.subspan(start));
    return units;
}

} // namespace

void H264PictureOrder::readSequence(std::span<const uchar> payload)
{
    BitReader reader(payload);
    const unsigned profile = reader.bits(8);
    reader.bits(16); // constraint flags, level
    const int id = int(reader.ue());
    Sequence sequence;
    if (hasChromaFormat(profile)) {
        const unsigned chromaFormat = reader.ue();
        // Slices of such a sequence carry two more bits ahead of the frame number, which
        // followsSlice() has to skip.
        if (chromaFormat == 3)
            sequence.separateColourPlanes = reader.bits(1);
        reader.ue(); // luma and chroma bit depths
        reader.ue();
        reader.bits(1);
        if (reader.bits(1)) {
            const int lists = chromaFormat != 3 ? 8 : 12;
            for (int i = 0; i < lists; ++i)
                if (reader.bits(1))
                    skipScalingList(reader, i < 6 ? 16 : 64);
        }
    }
    sequence.frameNumberBits = int(reader.ue()) + 4;
    // A set that is cut short is not stored, and the one known by that id stays in use.
    if (reader.ok() && sequence.frameNumberBits <= 16)
        mSequences.insert(id, sequence);
}

void H264PictureOrder::readPictureParameters(std::span<const uchar> payload)
{
    BitReader reader(payload);
    const int id = int(reader.ue());
    const int sequence = int(reader.ue());
    if (reader.ok())
        mSequenceOfPictureParameters.insert(id, sequence);
}

bool H264PictureOrder::followsSlice(std::span<const uchar> payload, int type, bool reference)
{
    BitReader reader(payload);
    reader.ue(); // first macroblock
    reader.ue(); // slice type
    // The slice names its picture parameters, and those name the sequence. If either is unknown,
    // the length of the frame number is too, and the picture counts as out of step.
    const auto sequence = mSequences.constFind(mSequenceOfPictureParameters.value(int(reader.ue()), -1));
    if (sequence == mSequences.constEnd()) {
        mInStep = false;
        return false;
    }
    if (sequence->separateColourPlanes)
        reader.bits(2);
    const int frameNumber = int(reader.bits(sequence->frameNumberBits));
    if (!reader.ok()) {
        mInStep = false;
        return false;
    }
    if (type == kKeySlice) {
        mInStep = true;
    } else {
        // Numbers wrap: with 4 bits, 0 follows 15. The same number may come again, as in the
        // second field of a frame, but 7 after 5 is a gap.
        const int next = (mPreviousReference + 1) % (1 << sequence->frameNumberBits);
        mInStep = mInStep && (frameNumber == mPreviousReference || frameNumber == next);
    }
    // Other pictures do not move the count: after reference 5, two of them may both be 6, and so
    // may the next reference.
    if (reference)
        mPreviousReference = frameNumber;
    return mInStep;
}

bool H264PictureOrder::follows(std::span<const uchar> accessUnit)
{
    for (const std::span<const uchar> unit : nalUnitsOf(accessUnit)) {
        if (unit.empty())
            continue;
        // A first byte of 65 (hex) gives type 5 and a reference, 01 gives type 1 and none.
        const int type = unit[0] & 0x1f;
        const bool reference = (unit[0] & 0x60) != 0;
        const std::span<const uchar> payload = unit.subspan(1);
        if (type == kSequenceParameters)
            readSequence(payload);
        else if (type == kPictureParameters)
            readPictureParameters(payload);
        else if (type == kSlice || type == kKeySlice)
            // The first slice of the picture says it all.
            return followsSlice(payload, type, reference);
    }
    // Without a slice there is no frame number to judge, and mInStep is left as it was.
    return true;
}

} // namespace platform
