#pragma once

#include "shared/movie/KLPrimaryTimelineObject.h"

#include <QString>

#include <memory>

// The primary object of the project that the identifier names, found through
// the asking object's time manager and kept in `cache` while it lives; null
// for no identifier or one the project does not know (asked again next time).
std::shared_ptr<KLPrimaryTimelineObject> primaryNamed(const KLTimelineObject &asking, const QString &identifier,
                                                      std::weak_ptr<KLPrimaryTimelineObject> &cache);
