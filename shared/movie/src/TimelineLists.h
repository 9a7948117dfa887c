#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <QList>

#include <memory>

// The objects of a list that are of one class, in order.
template<typename Object, typename Source>
QList<std::shared_ptr<Object>> objectsOfClass(const QList<std::shared_ptr<Source>> &objects)
{
    QList<std::shared_ptr<Object>> found;
    for (const std::shared_ptr<Source> &object : objects)
        if (std::shared_ptr<Object> cast = std::dynamic_pointer_cast<Object>(object))
            found.append(cast);
    return found;
}

// A list of objects as the notifications carry them.
template<typename Object>
KLTimelineObjectList timelineObjectList(const QList<std::shared_ptr<Object>> &objects)
{
    KLTimelineObjectList list;
    list.reserve(objects.size());
    for (const std::shared_ptr<Object> &object : objects)
        list.append(object);
    return list;
}
