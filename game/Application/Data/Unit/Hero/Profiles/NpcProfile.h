/*
 * Stores the talent levels that a computer hero of one difficulty plays with, as eight separate
 * numbers instead of a table indexed by TalentType. They are read through const accessors, and
 * Validate rejects a negative level.
 */
#pragma once
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Unit::Hero::Profiles {

/// Talent levels of one computer-hero difficulty (0 = not applied). There is no Light level.
class NpcProfile : public Engine::DataAsset {
    AQ_ASSET(NpcProfile, Engine::DataAsset)
    int StrengthTalentLevel_ = 0;
    int PowerTalentLevel_ = 0;
    int ArmorTalentLevel_ = 0;
    int AgileTalentLevel_ = 0;
    int RecoverTalentLevel_ = 0;
    int GloryTalentLevel_ = 0;
    int MagnetTalentLevel_ = 0;
    int BootsTalentLevel_ = 0;
    // A further level needs an entry here, an accessor and a row in the array inside Validate;
    // without that row a negative value would not be caught.
    AQ_FIELDS(StrengthTalentLevel_, PowerTalentLevel_, ArmorTalentLevel_, AgileTalentLevel_,
              RecoverTalentLevel_, GloryTalentLevel_, MagnetTalentLevel_, BootsTalentLevel_)

public:
    int StrengthTalentLevel() const { return StrengthTalentLevel_; }
    int PowerTalentLevel() const { return PowerTalentLevel_; }
    int ArmorTalentLevel() const { return ArmorTalentLevel_; }
    int AgileTalentLevel() const { return AgileTalentLevel_; }
    int RecoverTalentLevel() const { return RecoverTalentLevel_; }
    int GloryTalentLevel() const { return GloryTalentLevel_; }
    int MagnetTalentLevel() const { return MagnetTalentLevel_; }
    int BootsTalentLevel() const { return BootsTalentLevel_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Unit::Hero::Profiles
