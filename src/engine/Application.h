#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Renderer.h"

union SDL_Event;

namespace engine {

// The frame loop. Each frame: SDL events -> Input -> EventSystem -> World step (updates, routines,
// tweens, late updates, destroys, layout) -> canvas drawing -> present, paced to a target frame rate.
//
// Headless (no window, no SDL video): the null renderer records what would be drawn, or, with
// `offscreen`, SDL's software renderer draws into memory so screenshots work without a display.
// Tests build a screen, inject input and call StepFrame with a frame length of their choosing.
class Application {
public:
    struct Options {
        std::string title;  // empty: the application name of the build settings
        int width = 1600;
        int height = 900;
        bool headless = false;
        bool offscreen = false;         // headless with real pixels (software renderer in memory)
        bool softwareRenderer = false;  // in a window: SDL's software renderer
        bool vsync = true;
        bool fullscreen = false;
        int targetFrameRate = 60;       // 0: as fast as possible (or the display's rate with vsync)
    };

    explicit Application(Options options);
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, if one has started.
    static Application* Current();

    // Opens the window (or sets up headless drawing). False, with a one-line reason in `error`,
    // when there is no display.
    bool Start(std::string* error = nullptr);
    // Frames until the window closes, someone asks to quit or SIGTERM/SIGINT arrives; then components
    // hear the quit. (With a window the two signals only set a flag that the next frame reads.)
    int Run();
    // One frame of `deltaSeconds`: SDL's events, StepWorld, drawing, then Input::EndFrame.
    void StepFrame(float deltaSeconds);
    // The part of a frame that needs no window, in the loop's order: the named axes, the event
    // system (pointer, submit, cancel, moves), the keys' frame and cursor, the world's step. A
    // headless run without an Application steps a frame with this followed by Input::EndFrame.
    static void StepWorld(float deltaSeconds);
    void Quit() { running_ = false; }
    bool Running() const { return running_; }

    Renderer& GetRenderer() { return *renderer_; }
    bool Headless() const { return options_.headless; }
    int TargetFrameRate() const { return options_.targetFrameRate; }
    void SetTargetFrameRate(int fps) { options_.targetFrameRate = fps < 0 ? 0 : fps; }
    // Frames drawn and frames skipped because nothing on screen changed.
    long FramesDrawn() const { return drawn_; }
    long FramesUnchanged() const { return unchanged_; }

    // Screen facts.
    int ScreenWidth() const;
    int ScreenHeight() const;
    bool FullScreen() const;
    void SetFullScreen(bool on);
    // Draws the current frame again and writes it as PNG (needs a renderer with pixels).
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    void HandleEvent(const SDL_Event& event);
    void ScreenResized();
    void DisplayChanged();

    Options options_;
    std::unique_ptr<Renderer> renderer_;
    bool sdlStarted_ = false;
    bool running_ = false;
    bool quitSent_ = false;
    bool catchesSignals_ = false;
    long drawn_ = 0;
    long unchanged_ = 0;
    bool soundOpened_ = false;
    bool ownsSound_ = false;
    bool fullScreen_ = false;
    bool minimised_ = false;
    bool coversDisplay_ = false;  // full screen as a borderless window over the display
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // where the window was before it went full screen
};

}  // namespace engine
