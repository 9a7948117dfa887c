#pragma once

#include <QString>

// Posted by the creators that edit the pixels of a picture (the sender) once
// they made their annotation.
inline const QString kImageAnnotationDidCreateNotification = QStringLiteral("KLImageAnnotationDidCreateNotification");
