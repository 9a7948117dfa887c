#pragma once

#include "testsupport/ShippedTools.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace layers {

using testsupport::ShippedTool;

// Where the tool table lives, relative to the root of a source tree.
inline const QString kToolTablePath = QStringLiteral("shared/capturedocuments/resources/ToolList");

// The tools and the annotation tools of root's tool table; none when it
// cannot be read.
QList<ShippedTool> shippedTools(const QString &root);

// What a tool of the table lacks, one line a tool and lack, naming the tool:
// a creator registered by its name (ClassRegistry<KLBaseEventHandler>), a
// panel registered by its name (ClassRegistry<KLPropertiesHandler>), and an
// annotation class that documents read back by name
// (ClassRegistry<KLDrawableObject>) among the classes that the creator's
// source and header name: the annotations it makes or, for the tools that
// change the document's picture, the picture.
QStringList toolFindings(const QString &root);

} // namespace layers
