#pragma once
#include "UI/TextParticles/XpTextManager.h"

namespace UI::TextParticles {

/// The experience texts of souls: its own template, holder and Instance, otherwise an XpTextManager.
class XpSoulTextManager : public XpTextManager {
    AQ_COMPONENT(XpSoulTextManager, XpTextManager)
public:
    static XpSoulTextManager* Instance() { return instance_.Get(); }
    /// Registers itself as the soul manager only; XpTextManager::Instance stays the plain one.
    void Awake() override { instance_ = this; }

private:
    static inline Engine::Ref<XpSoulTextManager> instance_;
};

}  // namespace UI::TextParticles
