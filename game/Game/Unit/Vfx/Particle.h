#pragma once
// The unit effects use the same one-shot particle and stopper pair as the match effects.
#include "Game/Vfx/Particle.h"
#include "Game/Vfx/ParticleSystemStopper.h"

namespace Game::Unit::Vfx {

using Particle = Game::Vfx::Particle;
using ParticleSystemStopper = Game::Vfx::ParticleSystemStopper;

}  // namespace Game::Unit::Vfx
