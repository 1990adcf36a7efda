#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/PlatformEvent.h"

namespace Engine {

/// The window and its OpenGL 3.3 core context (SDL2 + libepoxy), and the source of window events.
///
/// - windowed (`headless` off): a resizable window, shown unless `offscreen` is set or SDL's video
///   driver is "offscreen"; failing to open it throws.
/// - headless with `offscreen`: an invisible window on SDL's offscreen driver, only for its GL
///   context (screenshots, render tests); failing that logs an error and the run goes on without GL.
/// - headless: no window and no GL; the screen keeps the configured size.
class Display : public Subsystem {
public:
    explicit Display(Runtime& runtime);
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// The runtime's display; null when no runtime exists.
    static Display* Current();

    /// A GL context exists and is current: the renderer draws.
    bool hasGL() const;
    /// The window can be seen on a desktop.
    bool visible() const;

    /// Pumps the window's events into events() (the input module reads them next).
    void OnInput() override;
    /// Events pumped this frame, in arrival order.
    const std::vector<PlatformEvent>& events() const { return events_; }
    /// Shows the frame just drawn (swaps buffers), applying the vertical-sync setting.
    void Present();
    void SetTitle(const std::string& title);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Runtime& runtime_;
    std::vector<PlatformEvent> events_;
};

}  // namespace Engine
