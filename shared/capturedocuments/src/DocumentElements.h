#pragma once

#include <QString>

// Elements of the document XML that more than one of its readers and writers
// name.
inline const QString kAnnotationContainerElement = QStringLiteral("AnnotationContainer");
inline const QString kMovieElementsElement = QStringLiteral("MovieElements");
