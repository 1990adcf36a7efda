/*
 * Replaces everything loaded with a scene built in code: a root with a canvas, a dark background
 * and a centred message. The component added to the root then waits for a finger event or a key,
 * and its Update passes either on as a quit request.
 */
#include "engine/ui/ErrorScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
/// A child rectangle spanning its parent, `inset` canvas units in from every edge.
GameObject* Panel(const std::string& name, Transform* parent, float inset) {
    GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(g->transform());
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors on the parent's corners, the size delta is the difference from the parent's
    // size: an inset of 60 gives -120, which is 60 off each side around a centred pivot.
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return g;
}
}  // namespace

void ErrorScreen::Show(Runtime& runtime, const std::string& message) {
    runtime.scenes().UnloadAll();
    runtime.scenes().CreateScene("Error");

    GameObject* root = GameObject::CreateWith<RectTransform>("ErrorScreen");
    root->AddComponent<Canvas>();
    auto* background = Panel("Background", root->transform(), 0)->AddComponent<Image>();
    background->SetColor(Color(0.08f, 0.08f, 0.1f, 1.0f));
    background->SetRaycastTarget(false);  // fingers go to the screen's listener, not to the UI
    auto* text = Panel("Message", root->transform(), 60)->AddComponent<Text>();
    text->SetRichText(false);  // the message is a file's words, not markup
    text->SetFontSize(44);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->SetText("The game's content has an error and cannot go on.\n\n" + message +
                  "\n\nTap or press a key to quit.");
    root->AddComponent<ErrorScreen>();
}

void ErrorScreen::OnEnable() {
    if (Input* input = Input::Current()) input->onFingerDown.Add(this, &ErrorScreen::OnFingerDown);
}

void ErrorScreen::OnDisable() {
    if (Input* input = Input::Current()) input->onFingerDown.Remove(this, &ErrorScreen::OnFingerDown);
}

void ErrorScreen::OnFingerDown(const Finger&) {
    // Only notes the press; the request itself is made in Update, outside the event's dispatch.
    // The flag is not cleared again.
    quit_ = true;
}

void ErrorScreen::Update() {
    Input* input = Input::Current();
    if (quit_ || (input && input->anyKeyDown())) Runtime::Current().RequestQuit();
}

}  // namespace Engine
