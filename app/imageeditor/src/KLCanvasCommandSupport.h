#pragma once

#include <memory>

class KLImageDocument;

// The active document of the engine when it is an image document.
std::shared_ptr<KLImageDocument> activeImageDocument();
// Tells the editor that the canvas changed size, keeping its zoom.
void postCanvasSizeChange(const void *sender);
