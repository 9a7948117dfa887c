#pragma once

namespace platform {

// How many other names a publication tries when its own is taken.
inline constexpr int kMaximumNameAlternatives = 100;

} // namespace platform
