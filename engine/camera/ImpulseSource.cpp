/*
 * Turns a force into an impulse stamped with the current time and adds it to the rig.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(ImpulseSource)

void ImpulseSource::GenerateImpulse(float force) {
    CameraRig* rig = CameraRig::Find();
    // Written as a negation so that a NaN duration is refused too.
    if (!rig || !(_duration > 0)) return;
    rig->AddImpulse(
        {Time::timeAsDouble(), Math::Normalized(_direction) * (force * _amplitude), _duration, _frequency});
}

}  // namespace Engine
