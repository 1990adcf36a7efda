#pragma once
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Progression {

/// A chapter's reward. Nothing reads it: chapter rewards come from the final LevelData.
class ChapterData : public Engine::DataAsset {
    AQ_ASSET(ChapterData, Engine::DataAsset)
    int GoldAmountOnCompletion_ = 0;
    AQ_FIELDS(GoldAmountOnCompletion_)

public:
    int GoldAmountOnCompletion() const { return GoldAmountOnCompletion_; }
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Application::Data::Progression
