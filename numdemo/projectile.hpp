// The flight of a projectile against a drag that grows with the square of its speed.
#pragma once

#include <string_view>

namespace thalweg {

/// Asks for a shot, tabulates its flight until it is below its starting level, and stops.
[[noreturn]] void follow_projectile(std::string_view prompt);

} // namespace thalweg
