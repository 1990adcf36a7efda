#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// The scene's directional light, shining along its object's +z, with a sky-to-ground ambient. The
/// first active light is used; without one a soft default light from above is.
class Light : public Behaviour {
    AQ_COMPONENT(Light, Behaviour)
    Color _color = Color::White();
    float _intensity = 0.8f;
    Color _ambientSkyColor{0.52f, 0.55f, 0.63f, 1.0f};     ///< ambient on surfaces facing up
    Color _ambientGroundColor{0.30f, 0.28f, 0.32f, 1.0f};  ///< ambient on surfaces facing down
    AQ_FIELDS(_color, _intensity, _ambientSkyColor, _ambientGroundColor)

public:
    void OnEnable() override;
    void OnDisable() override;
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float intensity() const { return _intensity; }
    void SetIntensity(float i) { _intensity = i; }
    const Color& ambientSkyColor() const { return _ambientSkyColor; }
    const Color& ambientGroundColor() const { return _ambientGroundColor; }
};

}  // namespace Engine
