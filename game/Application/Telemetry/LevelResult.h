#pragma once
#include "engine/serialize/Enum.h"

namespace Application::Telemetry {

/// How a match ended, as reported to analytics (the member name is sent).
AQ_ENUM(LevelResult, int, Exit = 0, Death = 1, Rank = 2, TimeUp = 3)

}  // namespace Application::Telemetry
