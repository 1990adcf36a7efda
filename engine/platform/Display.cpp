#include "engine/platform/Display.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace Engine {

static SubsystemRegistrar<Display> registrar(FrameOrder::Display);

namespace {

KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

}  // namespace

struct Display::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool visible = false;
    int swapInterval = -1;
    bool mouseDown = false;
    int mouseFinger = -1;
    std::unordered_map<SDL_FingerID, int> touchFingers;
    std::vector<bool> usedFingers;

    int AllocateFinger() {
        for (size_t i = 0; i < usedFingers.size(); ++i)
            if (!usedFingers[i]) {
                usedFingers[i] = true;
                return int(i);
            }
        usedFingers.push_back(true);
        return int(usedFingers.size() - 1);
    }
    void ReleaseFinger(int index) {
        if (index >= 0 && size_t(index) < usedFingers.size()) usedFingers[size_t(index)] = false;
    }
};

Display::Display(Runtime& runtime) : impl_(std::make_unique<Impl>()), runtime_(runtime) {
    const RuntimeOptions& o = runtime.options();
    Screen::SetSize(o.windowWidth, o.windowHeight);
    if (o.headless && !o.offscreen) return;

    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool offscreenDriver = driver && std::string(driver) == "offscreen";
    if (o.headless && !driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    auto fail = [&](const std::string& what) {
        std::string message = what + ": " + SDL_GetError();
        if (impl_->context) SDL_GL_DeleteContext(impl_->context);
        if (impl_->window) SDL_DestroyWindow(impl_->window);
        impl_->context = nullptr;
        impl_->window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!o.headless)
            throw std::runtime_error(message + " (run with --headless to play without a window)");
        Log::Error("{0}; rendering is off", message);
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("Could not start the video system");
        return;
    }
    // With no display at all SDL falls back to its offscreen driver: say so instead of running unseen.
    const char* picked = SDL_GetCurrentVideoDriver();
    if (!o.headless && !offscreenDriver && picked && std::string(picked) == "offscreen") {
        Log::Warning(
            "No display was found, so nothing is shown; the game runs without a window "
            "(use --headless for an exact headless run, --screenshot to see a frame)");
        offscreenDriver = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    bool hidden = o.headless || o.offscreen || offscreenDriver;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    impl_->window = SDL_CreateWindow("Arena Quest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     o.windowWidth, o.windowHeight, flags);
    if (!impl_->window) {
        fail("Could not open a window");
        return;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        fail("Could not create an OpenGL 3.3 core context");
        return;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    if (epoxy_gl_version() < 33) {
        fail("OpenGL 3.3 is not available");
        return;
    }
    impl_->visible = !hidden;
    int w = o.windowWidth, h = o.windowHeight;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    Screen::SetSize(w, h);
    Log::Debug("OpenGL {0} on {1}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Display::~Display() {
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->window || impl_->context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Display* Display::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<Display>() : nullptr;
}

bool Display::hasGL() const {
    return impl_->context != nullptr;
}
bool Display::visible() const {
    return impl_->visible;
}

void Display::SetTitle(const std::string& title) {
    if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

void Display::OnInput() {
    events_.clear();
    if (!impl_->window) return;
    auto push = [&](PlatformEvent::Kind kind, int finger, Vector2 p, KeyCode key = KeyCode::None) {
        events_.push_back(PlatformEvent{kind, finger, p, key});
    };
    int winW = 1, winH = 1;
    SDL_GetWindowSize(impl_->window, &winW, &winH);
    // Window coordinates to drawable pixels, origin at the bottom-left.
    auto toPixels = [&](float x, float y) {
        float sx = float(Screen::width()) / float(std::max(winW, 1));
        float sy = float(Screen::height()) / float(std::max(winH, 1));
        return Vector2(x * sx, float(Screen::height()) - y * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                push(PlatformEvent::Kind::Quit, 0, {});
                runtime_.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
                    Screen::SetSize(w, h);
                    push(PlatformEvent::Kind::Resized, 0, Vector2(float(w), float(h)));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    impl_->mouseDown)
                    break;
                impl_->mouseDown = true;
                impl_->mouseFinger = impl_->AllocateFinger();
                push(PlatformEvent::Kind::FingerDown, impl_->mouseFinger,
                     toPixels(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !impl_->mouseDown) break;
                push(PlatformEvent::Kind::FingerMove, impl_->mouseFinger,
                     toPixels(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    !impl_->mouseDown)
                    break;
                impl_->mouseDown = false;
                push(PlatformEvent::Kind::FingerUp, impl_->mouseFinger,
                     toPixels(float(e.button.x), float(e.button.y)));
                impl_->ReleaseFinger(impl_->mouseFinger);
                break;
            case SDL_FINGERDOWN: {
                int index = impl_->AllocateFinger();
                impl_->touchFingers[e.tfinger.fingerId] = index;
                push(PlatformEvent::Kind::FingerDown, index,
                     toPixels(e.tfinger.x * float(winW), e.tfinger.y * float(winH)));
                break;
            }
            case SDL_FINGERMOTION: {
                auto it = impl_->touchFingers.find(e.tfinger.fingerId);
                if (it == impl_->touchFingers.end()) break;
                push(PlatformEvent::Kind::FingerMove, it->second,
                     toPixels(e.tfinger.x * float(winW), e.tfinger.y * float(winH)));
                break;
            }
            case SDL_FINGERUP: {
                auto it = impl_->touchFingers.find(e.tfinger.fingerId);
                if (it == impl_->touchFingers.end()) break;
                push(PlatformEvent::Kind::FingerUp, it->second,
                     toPixels(e.tfinger.x * float(winW), e.tfinger.y * float(winH)));
                impl_->ReleaseFinger(it->second);
                impl_->touchFingers.erase(it);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                KeyCode k = MapKey(e.key.keysym.sym);
                if (k == KeyCode::None) break;
                push(e.type == SDL_KEYDOWN ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp, 0, {},
                     k);
                break;
            }
            default:
                break;
        }
    }
}

void Display::Present() {
    if (!impl_->window || !impl_->context) return;
    int wanted = FrameRate::VSyncCount() > 0 ? 1 : 0;
    if (wanted != impl_->swapInterval) {
        SDL_GL_SetSwapInterval(wanted);
        impl_->swapInterval = wanted;
    }
    SDL_GL_SwapWindow(impl_->window);
}

}  // namespace Engine
