#pragma once
#include "engine/serialize/Reflection.h"

namespace Game::Equipment {

/// One owned equipment piece. Pieces are identities: the record and the screens share the same
/// objects (std::shared_ptr), and removal from the inventory is by identity, never by value.
class EquipmentPieceInstance {
public:
    /// Number of piece levels, 0 to 29; every per-level table of a catalogue piece covers them all.
    static constexpr int MaxLevel = 30;
    static constexpr int EmptyId = -1;

    /// The empty-slot marker: Id -1, Level -1, not new.
    EquipmentPieceInstance() = default;
    /// A fresh piece of a catalogue entry: level 0, new.
    explicit EquipmentPieceInstance(int id) : Id(id), Level(0), IsNew(true) {}

    int Id = EmptyId;    ///< catalogue Id of the piece's EquipmentPieceData
    int Level = -1;      ///< counted from 0 (shown as Level + 1)
    bool IsNew = false;  ///< drawn and not yet looked at
    AQ_RECORD(EquipmentPieceInstance, Id, Level, IsNew)

    bool IsEmptySlot() const { return Id == EmptyId; }
    /// One level up, never past the last level (29).
    void Upgrade() {
        if (Level < MaxLevel - 1) ++Level;
    }
    bool IsAtMaxLevel() const { return Level == MaxLevel - 1; }
};

}  // namespace Game::Equipment
