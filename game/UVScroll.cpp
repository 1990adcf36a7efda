/*
 * Advances an offset that starts at zero and is not wrapped, replacing the image rectangle's own x
 * and y.
 */
#include "UVScroll.h"

#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UVScroll)

void UVScroll::Update() {
    currentUVOffset += scrollSpeed * Engine::Time::deltaTime();
    const Engine::Rect& r = rawImage->uvRect();
    rawImage->SetUvRect({currentUVOffset.x, currentUVOffset.y, r.width, r.height});
}
