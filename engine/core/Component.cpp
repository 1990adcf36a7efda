/*
 * Forwards common look-ups to the owning game object, which must be set; only DebugName works
 * without one, giving for example "VirtualCamera on '?'".
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace Engine {

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}
std::string Component::DebugName() const {
    return std::string(TypeName()) + " on '" + (gameObject_ ? gameObject_->name() : std::string("?")) + "'";
}

}  // namespace Engine
