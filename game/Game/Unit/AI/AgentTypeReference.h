#pragma once
#include "Game/Unit/AI/AgentType.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::AI {

/// One navigation agent kind as content: its name and the agent type identifier an agent is given.
class AgentTypeReference : public Engine::DataAsset {
    AQ_ASSET(AgentTypeReference, Engine::DataAsset)
    AI::AgentType AgentType_ = AI::AgentType::Humanoid;
    int AgentTypeInt_ = 0;  ///< the agent type id of content/settings/navigation.json
    AQ_FIELDS(AgentType_, AgentTypeInt_)

public:
    AI::AgentType AgentType() const { return AgentType_; }
    int AgentTypeInt() const { return AgentTypeInt_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Game::Unit::AI
