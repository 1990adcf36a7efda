#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace AqTest {

/// Appends "<name>.<Callback>" to a shared log for every lifecycle call; hooks let a test act inside.
class Recorder : public Engine::Behaviour {
    AQ_COMPONENT(Recorder, Engine::Behaviour)
public:
    Recorder() = default;
    /// Logs from birth, so that an Awake and OnEnable run inside AddComponent are heard too.
    Recorder(std::vector<std::string>* log, std::string label) : log(log), label(std::move(label)) {}

    std::vector<std::string>* log = nullptr;
    std::string label = "R";
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable;

    void Awake() override { Note("Awake"), Run(onAwake); }
    void OnEnable() override { Note("OnEnable"), Run(onEnable); }
    void Start() override { Note("Start"), Run(onStart); }
    void Update() override { Note("Update"), Run(onUpdate); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"), Run(onDisable); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (log) log->push_back(label + "." + what);
    }
    void Run(std::function<void(Recorder&)>& f) {
        if (f) f(*this);
    }
};

}  // namespace AqTest
