#pragma once
#include "Application/Data/Equipment/EquipmentPieceType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Equipment {

/// Draws the kind of the reward material units at the end of a match.
class EquipmentPieceTypeFactory : public Engine::Behaviour {
    AQ_COMPONENT(EquipmentPieceTypeFactory, Engine::Behaviour)
public:
    static constexpr int NumberOfEquipmentPieceTypes = 6;

    static EquipmentPieceTypeFactory* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = this; }

    /// One of the six kinds, uniformly.
    Application::Data::Equipment::EquipmentPieceType GetRandomEquipmentPieceType() const;

private:
    static inline Engine::Ref<EquipmentPieceTypeFactory> instance_;
};

}  // namespace Game::Equipment
