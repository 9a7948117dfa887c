#pragma once

// QColor keeps 16 bits per component.
inline constexpr double kComponentTolerance = 1.0 / 65535.0;
