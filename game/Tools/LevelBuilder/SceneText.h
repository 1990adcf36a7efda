#pragma once
#include <string>

#include "engine/serialize/Json.h"

namespace Tools::LevelBuilder {

/// A scene document as the text of a scene file: two-space indents, a value on one line when it fits
/// in 110 columns, long lists of numbers and short vectors packed into lines, and numbers rounded to
/// four decimals so that the text of a rebuilt map does not flicker in the last digit.
std::string SceneText(const Engine::Json& document);

}  // namespace Tools::LevelBuilder
