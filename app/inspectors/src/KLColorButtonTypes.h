#pragma once

// The button types of the colour wells that several panels share; the
// others belong to the one panel that shows them.
enum KLColorButtonType : int { kStrokeColorButton = 0,
                               kSolidColorButton = 1,
                               kFirstColorButton = 2,
                               kSecondColorButton = 3,
                               kBadgeFillColorButton = 6 };
