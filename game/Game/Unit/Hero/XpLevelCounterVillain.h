#pragma once
#include "Game/Unit/Hero/XpLevelCounterBase.h"

namespace Game::Unit::Hero {

/// The villain's counter.
class XpLevelCounterVillain : public XpLevelCounterBase {
    AQ_COMPONENT(XpLevelCounterVillain, XpLevelCounterBase)
};

}  // namespace Game::Unit::Hero
