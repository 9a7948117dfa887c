#pragma once

// While one lives, annotations drawn on its thread are drawn for a picture
// that leaves the editor (a file, the clipboard, a print, a thumbnail): at
// zoom 1, whatever zoom the editor shows them at. The editor scales what
// its transform does not reach (shadows) by its zoom; a picture of the
// document has none. Scopes nest.
class KLOutputDrawing
{
public:
    KLOutputDrawing();
    ~KLOutputDrawing();
    KLOutputDrawing(const KLOutputDrawing &) = delete;
    KLOutputDrawing &operator=(const KLOutputDrawing &) = delete;

    static bool isActive();
};
