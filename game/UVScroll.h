#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/RawImage.h"

/// Scrolls the picture of a UI texture image: its texture rectangle moves by `scrollSpeed` texture
/// units per second and keeps its size. The texture is expected to repeat.
class UVScroll : public Engine::Behaviour {
    AQ_COMPONENT(UVScroll, Engine::Behaviour)
    Engine::Ref<Engine::RawImage> rawImage;
    Engine::Vector2 scrollSpeed{0.1f, 0.1f};  ///< texture units per second
    AQ_FIELDS(rawImage, scrollSpeed)
public:
    void Update() override;
    const Engine::Vector2& offset() const { return currentUVOffset; }

private:
    Engine::Vector2 currentUVOffset{0.0f, 0.0f};
};
