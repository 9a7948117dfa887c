#pragma once

#include "testsupport/ShippedTools.h"

#include "platform/foundation/Bundle.h"

namespace inspectorstest {

using testsupport::ShippedTool;

// The tool table among the test program's bundle resources.
inline QList<ShippedTool> shippedTools()
{
    return testsupport::shippedTools(platform::Bundle::mainBundle().resourcePath() + QStringLiteral("/ToolList"));
}

} // namespace inspectorstest
