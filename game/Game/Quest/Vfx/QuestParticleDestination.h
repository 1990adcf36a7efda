#pragma once
#include "engine/core/Behaviour.h"

namespace Game::Quest::Vfx {

/// Marks the element of the match display that the quest icons fly to.
class QuestParticleDestination : public Engine::Behaviour {
    AQ_COMPONENT(QuestParticleDestination, Engine::Behaviour)
};

}  // namespace Game::Quest::Vfx
