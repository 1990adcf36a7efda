#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/serialize/Json.h"

namespace Engine {

class Runtime;

/// content/settings/ui.json: how screen canvases fit the screen.
///
///     {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}
struct UISettings {
    static constexpr float MaxResolution = 16384.0f;  ///< pixels, the widest or tallest reference
    Vector2 referenceResolution{1080.0f, 1920.0f};    ///< pixels the layouts are made for [Limit: 1..16384]
    float matchWidthOrHeight = 0.5f;  ///< 0 scales by the width, 1 by the height [Limit: 0..1]

    /// The settings document `j` of `file`; a bad entry throws ContentError naming the file and the entry.
    static UISettings Read(const Json& j, const std::string& file);
    /// The content's settings/ui.json, or the defaults without one.
    static UISettings Load(Runtime& runtime);
};

}  // namespace Engine
