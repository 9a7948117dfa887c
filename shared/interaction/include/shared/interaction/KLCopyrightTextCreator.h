#pragma once

#include "shared/interaction/KLTextCreator.h"

// The text tool's click-and-type, making copyright texts.
class KLCopyrightTextCreator : public KLTextCreator
{
public:
    std::shared_ptr<KLTextObject> getTextObj() const override;
};
