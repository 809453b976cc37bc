#pragma once

#include <functional>
#include <memory>

#include "engine/SdlRenderer.h"

namespace bench {

// The sample desktop (every card state, eight on sale, the tour done) loaded in a fresh data folder,
// drawn on the software renderer at 1600 x 900. `setUp` runs after the sample is filled and before the
// game screen loads: it adds what a benchmark's scene needs to the save.
class SampleDesktop {
public:
    explicit SampleDesktop(const char* folder, const std::function<void()>& setUp = {}, int settleFrames = 120);
    ~SampleDesktop();
    SampleDesktop(const SampleDesktop&) = delete;
    SampleDesktop& operator=(const SampleDesktop&) = delete;

    // One 60 Hz step and a draw; true when the draw changed pixels.
    bool Frame();
    void Frames(int n);
    // Steps without drawing, for headless costs.
    static void Steps(int n);

    std::unique_ptr<engine::SdlRenderer> renderer;
};

// A fresh data folder and an empty world and save, for benchmarks that build less than the desktop.
void FreshSave(const char* folder);

}  // namespace bench
