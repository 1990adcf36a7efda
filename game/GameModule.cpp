#include "GameModule.h"

namespace Game {
void EnsureLinked() {}
}  // namespace Game
