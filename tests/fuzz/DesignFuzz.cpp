// The design-string fuzz: mutated and random design strings, as a damaged or hand-edited save hands
// them over, drawn by every device line (classic, flip and fold phones, tablets with the camera on top
// or at the side, processors) into a software screen. Every drawing must end without a crash and
// within the frame budget; a failing string is printed so it can be replayed.
//
//   fuzz_designs [cases] [seed]       (defaults: 600 cases, a seed from the clock, printed)
//
// The budget is 50 ms a frame in an optimised build. Debug and sanitizer builds run the same code many
// times slower, so there the budget is also at least 20 times the median frame of the default designs
// measured first on the same machine: a stall (a fit loop of two billion passes) still fails at once.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Data.h"
#include "design/ComponentDesigns.h"
#include "design/DefaultDesigns.h"
#include "core/DesignString.h"
#include "engine/Canvas.h"
#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SdlRenderer.h"
#include "engine/World.h"

namespace {

using Clock = std::chrono::steady_clock;

// Phones of the three types, tablets with the front camera on top and at the side, processors.
enum class Draw { Classic, Flip, Fold, TabletTop, TabletSide, Processor };
constexpr Draw kDraws[] = {Draw::Classic, Draw::Flip, Draw::Fold, Draw::TabletTop, Draw::TabletSide, Draw::Processor};
const char* Name(Draw d) {
    static const char* const names[] = {"classic phone", "flip phone", "fold phone", "tablet (camera on top)",
                                        "tablet (camera at the side)", "processor"};
    return names[static_cast<int>(d)];
}
int Office(Draw d) { return d == Draw::Processor ? 2 : (d == Draw::TabletTop || d == Draw::TabletSide ? 1 : 0); }

struct Screen {
    std::unique_ptr<engine::SdlRenderer> renderer;
    ComponentDesigns* view = nullptr;

    Screen() {
        engine::World::Instance().Reset();
        engine::LayoutSpace::Reset();
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
        renderer = engine::SdlRenderer::CreateOffscreen(960, 540);
        engine::LayoutSpace::SetWindowSize(960, 540);
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->Transform().Stretch();
        canvas->AddComponent<engine::Image>()->SetColor(engine::Color{0.10f, 0.11f, 0.14f, 1});
        DefaultDesigns::Build(canvas);
        auto* viewObject = engine::GameObject::Create("Design", canvas);
        viewObject->Transform().Stretch();
        view = viewObject->AddComponent<ComponentDesigns>();
        for (const char* name : {"SmartphoneArea", "TabletArea", "CpuArea"}) {
            auto* area = engine::GameObject::Create(name, viewObject);
            area->Transform().SetSizeDelta({700, 760});
            if (name[0] == 'S') view->smartphoneArea = area;
            else if (name[0] == 'T') view->tabletArea = area;
            else view->cpuArea = area;
        }
        engine::World::Instance().Step(1.0f / 60.0f);
    }
    ~Screen() { engine::World::Instance().Reset(); }

    // One drawing and the frame that shows it, in seconds.
    double DrawAndShow(Draw d, const std::string& design) {
        const auto start = Clock::now();
        switch (d) {
            case Draw::Classic:
            case Draw::Flip:
            case Draw::Fold: view->UpdateSmartphoneDesign("Fuzz One", static_cast<int>(d), design); break;
            case Draw::TabletTop:
            case Draw::TabletSide: view->UpdateTabletDesign("Fuzz Tab", d == Draw::TabletTop, design); break;
            case Draw::Processor: view->UpdateDesign(2, "Fuzz Chip", design); break;
        }
        engine::World::Instance().Step(1.0f / 60.0f);
        engine::CanvasRenderer::Instance().Draw(*renderer);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

// Numbers a damaged save may hold where a small one belongs.
const std::vector<std::string> kHostile{
    "2147483647", "-2147483648", "2147483648", "30154", "2000000000", "-1", "-30154", "99999999999999999999", "",
    "nan", "inf", "-inf", "1e39", "abc", "0x10", "+5", "-0.00", "0.0000001", "340282346638528859811704325048410112.00",
    "-340282346638528859811704325048410112.00", "100000.00", "-100000.00", "1e-45", ";", "|", "\xff\xfe", "9;9;9;9"};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? std::string(1, separator) : "") + parts[i];
    return text;
}

// A default design with a few entries turned hostile, sections dropped, doubled or cut; or noise.
std::string Mutate(const std::string& base, std::mt19937& rng) {
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
    const unsigned kind = rng() % 10;
    if (kind == 0) {  // random bytes
        std::string noise(pick(400), ' ');
        for (auto& c : noise) c = static_cast<char>(rng() % 256);
        return noise;
    }
    if (kind == 1) {  // random entries in the shape of a design string
        std::vector<std::string> sections(1 + pick(7));
        for (auto& section : sections) {
            std::vector<std::string> entries(pick(80));
            for (auto& e : entries) e = rng() % 2 ? kHostile[pick(kHostile.size())] : std::to_string(static_cast<int>(rng()));
            section = Join(entries, ';');
        }
        return Join(sections, '|');
    }
    auto sections = Split(base, '|');
    const int edits = 1 + static_cast<int>(pick(kind == 2 ? 60 : 6));
    for (int e = 0; e < edits; ++e) {
        const unsigned what = rng() % 12;
        auto& section = sections[pick(sections.size())];
        auto entries = Split(section, ';');
        if (what < 8) {
            entries[pick(entries.size())] = kHostile[pick(kHostile.size())];
        } else if (what == 8) {
            entries.resize(pick(entries.size() + 1));
        } else if (what == 9) {
            entries.insert(entries.end(), entries.begin(), entries.end());
        } else if (what == 10 && sections.size() > 1) {
            sections.erase(sections.begin() + static_cast<long>(pick(sections.size())));
            continue;
        } else {
            entries[pick(entries.size())] = std::to_string(static_cast<int>(rng()) % 100000);
        }
        section = Join(entries, ';');
    }
    std::string text = Join(sections, '|');
    if (rng() % 15 == 0) text.resize(pick(text.size() + 1));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int cases = argc > 1 ? std::atoi(argv[1]) : 600;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2]))
                                   : static_cast<unsigned>(Clock::now().time_since_epoch().count());
    std::printf("Design fuzz: %d cases, seed %u\n", cases, seed);
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    Screen screen;

    // The machine's own pace: the default designs, drawn a few times each.
    std::vector<double> normal;
    for (int round = 0; round < 3; ++round)
        for (Draw d : kDraws) normal.push_back(screen.DrawAndShow(d, DesignString::DefaultDesign(Office(d))));
    std::sort(normal.begin(), normal.end());
    const double median = normal[normal.size() / 2];
    const double budget = std::max(0.050, 20.0 * median);
    std::printf("Default designs: median frame %.2f ms; budget %.1f ms\n", median * 1000.0, budget * 1000.0);

    // First the strings met in the field: the border level at 30154 (a negative mask), both screen levels
    // at two billion (a fit loop of two billion passes), every level at its type's extremes.
    std::vector<std::pair<Draw, std::string>> fixed;
    for (Draw d : kDraws) {
        if (d == Draw::Processor) continue;
        auto withLevels = [&](const std::vector<std::pair<std::size_t, std::string>>& changes, bool all = false) {
            auto sections = Split(DesignString::DefaultDesign(Office(d)), '|');
            auto levels = Split(sections[4], ';');
            if (all)
                for (auto& level : levels) level = changes[0].second;
            for (const auto& [k, value] : changes) levels[k] = value;
            sections[4] = Join(levels, ';');
            fixed.emplace_back(d, Join(sections, '|'));
        };
        withLevels({{8, "30154"}});
        withLevels({{5, "2000000000"}, {6, "2000000000"}});
        withLevels({{0, "2147483647"}}, true);
        withLevels({{0, "-2147483648"}}, true);
    }
    std::mt19937 rng(seed);
    int failures = 0;
    double worst = 0.0;
    for (int i = 0; i < cases + static_cast<int>(fixed.size()); ++i) {
        const bool isFixed = i < static_cast<int>(fixed.size());
        const Draw d = isFixed ? fixed[static_cast<std::size_t>(i)].first : kDraws[rng() % std::size(kDraws)];
        const std::string design =
            isFixed ? fixed[static_cast<std::size_t>(i)].second : Mutate(DesignString::DefaultDesign(Office(d)), rng);
        const double seconds = screen.DrawAndShow(d, design);
        worst = std::max(worst, seconds);
        if (seconds > budget) {
            ++failures;
            std::printf("case %d, %s: %.1f ms for \"%s\"\n", i, Name(d), seconds * 1000.0, design.c_str());
        }
    }
    std::printf("Drawings: %d; worst frame %.2f ms; over the budget: %d\n", cases + static_cast<int>(fixed.size()), worst * 1000.0,
                failures);
    return failures == 0 ? 0 : 1;
}
