#pragma once

#include "GalleryPage.h"

#include <QList>

// The gallery's pages of the paged views, stacks, menus, scrollers,
// sliders, text fields, time picker, table cells, pop-ups, progress views,
// the count-down and the layer cells.
QList<GalleryPage> controlsGalleryPages();
