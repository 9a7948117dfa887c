#pragma once

#include "shared/movie/KLTimelineObject.h"

#include "platform/foundation/NotificationCenter.h"

#include <QString>
#include <QVariantMap>

// Posts with a timeline object as sender, as every notification of an
// object names it: a `const KLTimelineObject *`.
inline void postFromObject(const QString &name, const KLTimelineObject &sender, const QVariantMap &userInfo = {})
{
    platform::NotificationCenter::defaultCenter().post(name, &sender, userInfo);
}
