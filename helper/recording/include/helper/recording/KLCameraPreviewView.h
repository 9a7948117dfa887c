#pragma once

#include "shared/ui/KLLivePictureView.h"

// The recording assistant's live picture of the chosen camera.
class KLCameraPreviewView : public KLLivePictureView
{
public:
    using KLLivePictureView::KLLivePictureView;
};
