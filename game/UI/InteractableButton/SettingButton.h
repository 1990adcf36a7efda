#pragma once
#include "UI/InteractableButton/InteractableButton.h"
#include "engine/ui/Image.h"

namespace UI::InteractableButton {

/// A switch: its image shows `_onColor` while the setting is on (`_isOff` set), else `_offColor`.
/// Replaces the click entirely: no click sound, animation, lock or OnClicked.
class SettingButton : public InteractableButton {
    AQ_COMPONENT(SettingButton, InteractableButton)
protected:
    Engine::Ref<Engine::Image> _buttonImage;
    Engine::Color _onColor = Engine::Color::White();
    Engine::Color _offColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool _isOff = false;  ///< true while the setting is on
    AQ_FIELDS(_buttonImage, _onColor, _offColor, _isOff)

public:
    void Start() override { StartStep(); }
    virtual void StartStep() { UpdateSettingButtonVisuals(); }
    void OnClick() override;
    void UpdateSettingButtonVisuals();
    bool isOff() const { return _isOff; }
};

}  // namespace UI::InteractableButton
