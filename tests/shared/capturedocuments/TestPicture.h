#pragma once

#include <QImage>
#include <QSize>

namespace documenttests {

// A picture of the size: a gradient with a frame, different for each seed.
QImage testPicture(QSize size, int seed = 0);

} // namespace documenttests
