#include "engine/Application.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>

#include "engine/Audio.h"
#include "engine/CanvasRenderer.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/NullRenderer.h"
#include "engine/RectTransform.h"
#include "engine/SdlRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {
Application* current = nullptr;

// SIGTERM and SIGINT end the frame loop as a closed window does, so the game saves on its way out. The
// handler does nothing but set the flag; the frame loop reads it.
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnStopSignal(int) { stopSignal = 1; }
struct sigaction previousTerm {}, previousInt {};

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
}

void ReleaseStopSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
    stopSignal = 0;
}
}  // namespace

Application::Application() : Application(Options{}) {}
Application::Application(Options options) : options_(std::move(options)) {}

Application::~Application() {
    if (current == this) current = nullptr;
    if (catchesSignals_) ReleaseStopSignals();
    renderer_.reset();
    if (ownsSound_) Audio::Shutdown();  // the device this window opened goes with it
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

Application* Application::Current() { return current; }

bool Application::Start(std::string* error) {
    if (options_.headless) {
        if (options_.offscreen) renderer_ = SdlRenderer::CreateOffscreen(options_.width, options_.height);
        if (!renderer_) renderer_ = std::make_unique<NullRenderer>(options_.width, options_.height);
    } else {
        // Without a desktop SDL falls back to drivers that show nothing; say so instead of running blind.
        const char* forced = SDL_getenv("SDL_VIDEODRIVER");
        if (!forced && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
            if (error) *error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return false;
        }
        // Only the desktop systems that are there: probing a missing one prints noise of its own.
        if (!forced) SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? (SDL_getenv("DISPLAY") ? "wayland,x11" : "wayland") : "x11");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours below: a flag, read by the frame loop
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            if (error) *error = std::string("no display available (") + SDL_GetError() + ")";
            return false;
        }
        sdlStarted_ = true;
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!forced && (driver == "offscreen" || driver == "dummy")) {
            if (error) *error = "no display available (only SDL's invisible " + driver + " video driver started)";
            return false;
        }
        SdlRenderer::WindowOptions w;
        w.title = options_.title.empty() ? Device::ApplicationName() : options_.title;
        w.width = options_.width;
        w.height = options_.height;
        w.software = options_.softwareRenderer;
        w.vsync = options_.vsync;
        w.fullscreen = false;  // below, where a refused full screen is seen
        std::string why;
        auto sdl = SdlRenderer::CreateWindowed(w, &why);
        if (!sdl) {
            if (error) *error = why;
            return false;
        }
        renderer_ = std::move(sdl);
        Input::SetCursorVisible(Input::CursorVisible());
        Audio::DeferDevice();  // opened once the first frame is on screen
        CatchStopSignals();
        catchesSignals_ = true;
    }
    current = this;
    running_ = true;
    if (options_.fullscreen && !options_.headless) SetFullScreen(true);
    ScreenResized();
    return true;
}

void Application::ScreenResized() {
    auto* sdl = dynamic_cast<SdlRenderer*>(renderer_.get());
    if (sdl) sdl->RefreshSize();
    // A minimised window has no sides: the layout keeps its fit until the window comes back.
    if (minimised_) {
        LayoutSpace::SetWindowSize(0, 0);
        return;
    }
    LayoutSpace::SetWindowSize(renderer_->ScreenWidth(), renderer_->ScreenHeight());
    World::Instance().MarkAllLayoutDirty();
    CanvasRenderer::Instance().Invalidate();
}

void Application::HandleEvent(const SDL_Event& e) {
    Input::HandleEvent(e);
    switch (e.type) {
        case SDL_QUIT: running_ = false; break;
        case SDL_DISPLAYEVENT: DisplayChanged(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // The size is read again whenever it or the display may have changed.
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    ScreenResized();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    minimised_ = false;
                    ScreenResized();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: ScreenResized(); break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: DisplayChanged(); break;
                case SDL_WINDOWEVENT_EXPOSED: CanvasRenderer::Instance().Invalidate(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: World::Instance().BroadcastFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: World::Instance().BroadcastFocus(false); break;
                default: break;
            }
            break;
        default: break;
    }
}

void Application::StepFrame(float dt) {
    if (!renderer_) return;
    if (sdlStarted_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    StepWorld(dt);
    if (CanvasRenderer::Instance().Draw(*renderer_)) {
        renderer_->Present();
        ++drawn_;
    } else {
        ++unchanged_;
    }
    if (sdlStarted_ && drawn_ > 0 && !soundOpened_) {
        soundOpened_ = true;  // the first frame is on screen: now the sound device
        ownsSound_ = Audio::OpenDeviceInBackground();
    }
    Input::EndFrame();
    if (Device::QuitRequested() || stopSignal) running_ = false;
}

void Application::StepWorld(float dt) {
    Input::Update(dt);
    EventSystem::Instance().Process();
    Navigation::Update();
    World::Instance().Step(dt);
}

int Application::Run() {
    if (!renderer_ && !Start()) return 1;
    running_ = true;  // a loop that ended may run again (tools and benchmarks run it in stretches)
    SteadyClock clock;
    double last = clock.Seconds();
    float dt = 1.0f / 60.0f;
    while (running_) {
        const double begin = clock.Seconds();
        const long drawnBefore = drawn_;
        StepFrame(dt);
        const int fps = options_.targetFrameRate;
        if (fps > 0) {
            const double period = 1.0 / fps;
            if (drawn_ == drawnBefore && sdlStarted_) {
                // Nothing changed on screen: sleep until the next frame is due, or until an event
                // comes (then it is handled at once, though not sooner than a quarter frame after
                // the last, so a stream of pointer events cannot drive the loop faster).
                const double wait = period - (clock.Seconds() - begin);
                SDL_Event e;
                if (wait > 0.001 && SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000.0))) {
                    HandleEvent(e);
                    const double rest = period / 4 - (clock.Seconds() - begin);
                    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
                }
            } else {
                const double wait = period - (clock.Seconds() - begin);
                if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
        const double now = clock.Seconds();
        // A long stall (a dragged window, a debugger) must not become one giant step.
        dt = static_cast<float>(std::clamp(now - last, 0.0, 0.1));
        last = now;
    }
    if (!quitSent_) {
        quitSent_ = true;
        World::Instance().BroadcastQuit();
    }
    return 0;
}

int Application::ScreenWidth() const { return renderer_ ? renderer_->ScreenWidth() : options_.width; }
int Application::ScreenHeight() const { return renderer_ ? renderer_->ScreenHeight() : options_.height; }

bool Application::FullScreen() const {
    auto* sdl = dynamic_cast<SdlRenderer*>(renderer_.get());
    return sdl && sdl->Window() && fullScreen_;
}

void Application::SetFullScreen(bool on) {
    auto* sdl = dynamic_cast<SdlRenderer*>(renderer_.get());
    if (!sdl || !sdl->Window()) return;
    SDL_Window* window = sdl->Window();
    {
        if (!on) {
            SDL_SetWindowFullscreen(window, 0);
            if (coversDisplay_) SDL_SetWindowBordered(window, SDL_TRUE);
            // Back to the window it was before (not every video driver restores it by itself).
            if (fullScreen_ && windowed_.w > 0 && windowed_.h > 0) {
                SDL_SetWindowSize(window, windowed_.w, windowed_.h);
                SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
            }
            coversDisplay_ = false;
        } else {
            if (!fullScreen_) {
                SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
                SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
            }
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            if (!sdl->WindowSystemAgrees()) {
                // Nothing made the window full screen (no window manager, or one that refuses): SDL would
                // go on believing it has the display's size. A borderless window over the display instead,
                // whose real size SDL follows.
                SDL_SetWindowFullscreen(window, 0);
                SDL_Rect bounds{};
                const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
                if (SDL_GetDisplayBounds(display, &bounds) == 0) {
                    SDL_SetWindowBordered(window, SDL_FALSE);
                    SDL_SetWindowPosition(window, bounds.x, bounds.y);
                    SDL_SetWindowSize(window, bounds.w, bounds.h);
                    coversDisplay_ = true;
                }
            }
        }
        fullScreen_ = on;
    }
    ScreenResized();
}

void Application::DisplayChanged() {
    // A full-screen window takes the display it is on now, at that display's size.
    if (fullScreen_ && coversDisplay_) SetFullScreen(true);
    ScreenResized();
}

bool Application::SaveScreenshot(const std::filesystem::path& file) {
    if (!renderer_) return false;
    CanvasRenderer::Instance().Invalidate();
    CanvasRenderer::Instance().Draw(*renderer_);
    return renderer_->SaveScreenshot(file);
}

}  // namespace engine
