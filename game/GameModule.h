#pragma once

namespace Game {
/// Called once by the executables so the game library (and its registered components) is loaded.
void EnsureLinked();
}  // namespace Game
