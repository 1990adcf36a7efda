#pragma once
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Skill {

/// Base of hero and villain skills; only a base class.
class SkillData : public Engine::DataAsset {
    AQ_ASSET(SkillData, Engine::DataAsset)
    std::string Name_;
    std::string Description_;
    Engine::SpriteRef Sprite_;
    /// Times the skill can be taken; for a villain skill the levels of its enemy slot (0 to this − 1).
    int MaxStackAmount_ = 0;
    AQ_FIELDS(Name_, Description_, Sprite_, MaxStackAmount_)

public:
    const std::string& Name() const { return Name_; }
    const std::string& Description() const { return Description_; }
    const Engine::SpriteRef& Sprite() const { return Sprite_; }
    int MaxStackAmount() const { return MaxStackAmount_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Skill
