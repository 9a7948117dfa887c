#pragma once

#include "KLNotelark.h"

// The upload the notes site hands out: a file whose type cannot be told is
// taken for a movie.
class KLEvernoteVideoUploader : public KLNotelark
{
public:
    using KLNotelark::KLNotelark;

protected:
    QString fallbackMime() const override { return QStringLiteral("video/quicktime"); }
};
