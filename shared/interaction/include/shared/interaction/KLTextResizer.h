#pragma once

#include "shared/interaction/KLAnnotationResizer.h"

// Resizes a selected text-bearing annotation by a resize knob and scales its
// font with the width, step by step, while the new size stays between 9 and
// 288 points; outside that range the annotation is resized and the font
// keeps its size. Without a text object it resizes only.
class KLTextResizer : public KLAnnotationResizer
{
public:
    static constexpr qreal kMinimumFontSize = 9.0;
    static constexpr qreal kMaximumFontSize = 288.0;

    void setTextObject(const KLAnnotationObject &annotation) { mTextObject = annotation; }
    KLAnnotationObject textObject() const { return mTextObject.lock(); }

    void mouseDragged(const platform::Event &event) override;

private:
    std::weak_ptr<KLDrawableObject> mTextObject;
};
