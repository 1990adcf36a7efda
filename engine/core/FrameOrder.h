#pragma once

namespace Engine {

/// The engine's subsystems in the order the Runtime creates them and, inside each phase of the frame
/// (docs/design/runtime.md, "The frame"), calls them; they are destroyed in the reverse order. A
/// subsystem takes its place with `static SubsystemRegistrar<T> registrar(FrameOrder::...)`, and acts in
/// the phases whose hooks it overrides. The numbers are the phases.
enum class FrameOrder {
    // 1. Input: the window's events, then fingers and keys; the UI hit-tests a finger before the
    //    finger listeners see it.
    Display,
    Input,
    UI,  // also 8: fits the canvases and runs the layout groups first; 9: submits the canvases' batches
    // Services that later subsystems read when they are created; no phase of their own.
    Preferences,
    Telemetry,  // the outside-service clients; their continuations come through the main-thread queue
    Assets,
    Sprites,
    Audio,
    // 2. Fixed steps: after each step's FixedUpdate, the physics step and its contact callbacks.
    Physics,
    // 4. After Update: the crowds move their agents (10: meshes rebuilt after an unload).
    Navigation,
    // 6. Animators advance; animation events fire.
    Animation,
    // 7. Tweens advance; completion callbacks fire.
    Tween,
    // 8. After LateUpdate and the UI layout: the camera rig moves the cameras, then particle systems
    //    and trails simulate (9: and submit their particles and trails).
    CameraRig,
    Effects,
    Haptics,
    // 9. Render, after every submission: the cameras by depth, the screen-space UI on top, then the
    //    frame is shown.
    Render,
};

inline constexpr int FrameOrderCount = int(FrameOrder::Render) + 1;

}  // namespace Engine
