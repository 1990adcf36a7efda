#pragma once
#include <memory>

#include "Game/Equipment/EquipmentPieceInstance.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Equipment {

/// Draws the reward pieces at the end of a match from the equipment store's catalogue.
class EquipmentPieceFactory : public Engine::Behaviour {
    AQ_COMPONENT(EquipmentPieceFactory, Engine::Behaviour)
public:
    static EquipmentPieceFactory* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = this; }

    /// A fresh piece (level 0, new) of a catalogue entry drawn uniformly; nothing for an empty catalogue.
    std::shared_ptr<EquipmentPieceInstance> GenerateRandomEquipmentPiece() const;
    /// A fresh piece of the first catalogue entry with this Id; nothing when no entry has it.
    std::shared_ptr<EquipmentPieceInstance> GenerateEquipmentPieceById(int id) const;

private:
    static inline Engine::Ref<EquipmentPieceFactory> instance_;
};

}  // namespace Game::Equipment
