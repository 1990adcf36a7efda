#include "Application/Utils/VisualsRotator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Utils::VisualsRotator)

namespace Application::Utils {

void VisualsRotator::Update() {
    Engine::Transform* target = _target.Get();
    if (!_isEnabled || !target) return;
    Engine::Vector3 d = Engine::Math::Normalized(target->position() - transform()->position());
    if (d.x == 0 && d.z == 0) return;
    // Heading from +z toward +x; a quarter turn less brings local +x (not +z) onto the target.
    float heading = std::atan2(d.x, d.z) * Engine::Math::Rad2Deg;
    if (heading < 0) heading += 360;
    Engine::Quaternion goal = Engine::Math::Euler(0, heading - 90, 0);
    float t = std::min(1.0f, Engine::Time::deltaTime() * _rotationSpeed);
    transform()->SetRotation(Engine::Math::Slerp(transform()->rotation(), goal, t));
}

}  // namespace Application::Utils
