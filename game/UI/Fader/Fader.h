#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/CanvasGroup.h"

namespace UI::Fader {

/// The full-screen cover: a canvas group whose opacity is the fade, and the loading screen.
class Fader : public Engine::Behaviour {
    AQ_COMPONENT(Fader, Engine::Behaviour)
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;   ///< covers the whole screen; 0 clear, 1 opaque
    Engine::Ref<Engine::GameObject> _loadingObject;  ///< the loading screen, shown as a whole
    AQ_FIELDS(_canvasGroup, _loadingObject)

public:
    void FadeOutImmediate();
    /// Raises the opacity by frame time / time each frame until it reaches 1.
    Engine::Routine FadeOut(float time);
    /// Lowers it the same way until it reaches 0.
    Engine::Routine FadeIn(float time);
    /// Hides the loading screen; one frame.
    Engine::Routine Restart();
    /// Shows the loading screen; one frame.
    Engine::Routine DoLoading();
    /// The cover's opacity; 1 without a canvas group (nothing can clear the screen then).
    float opacity() const;

private:
    void SetOpacity(float value);
    /// False, with an error naming the object, when `_canvasGroup` is missing: a fade then ends at once
    /// instead of waiting for an opacity that never changes.
    bool HasCanvasGroup() const;
};

}  // namespace UI::Fader
