#pragma once
#include "UI/InteractableButton/InteractableButton.h"
#include "engine/ui/Image.h"

namespace UI::InteractableButton {

/// The talent upgrade button: starts disabled; a click disables it (grey) until its screen enables it.
class UpgradeTalentButton : public InteractableButton {
    AQ_COMPONENT(UpgradeTalentButton, InteractableButton)
    Engine::Ref<Engine::Image> _buttonImage;
    Engine::Color _onColor = Engine::Color::White();
    Engine::Color _offColor{0.5f, 0.5f, 0.5f, 1.0f};
    AQ_FIELDS(_buttonImage, _onColor, _offColor)

public:
    void Awake() override { transform()->SetLocalScale({1, 1, 1}); }
    void Enable() override;
    void Disable() override;
    void OnClick() override;
    bool IsEnabled() const { return _isEnabled; }
};

}  // namespace UI::InteractableButton
