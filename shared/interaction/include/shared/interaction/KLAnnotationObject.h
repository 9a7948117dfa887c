#pragma once

#include <QList>

#include <memory>

class KLDrawableObject;

// An annotation as the editing sessions hold it, and a list of them.
using KLAnnotationObject = std::shared_ptr<KLDrawableObject>;
using KLAnnotationObjects = QList<KLAnnotationObject>;
