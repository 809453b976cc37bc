#include "support/Sweep.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Canvas.h"
#include "engine/FontLibrary.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"

namespace sweep {

namespace {

std::vector<Window>& Registry() {
    static std::vector<Window> windows;
    return windows;
}

bool Under(const engine::GameObject* object, const engine::GameObject* root) {
    return object && (object == root || object->IsChildOf(root));
}

// A window pixel where a release does nothing: no control takes a click there.
engine::Vector2 QuietPixel(RealInput&) {
    const engine::Vector2 size = engine::LayoutSpace::WindowSize();
    for (engine::Vector2 p : {engine::Vector2{2, 2}, engine::Vector2{size.x - 3, size.y - 3}, engine::Vector2{2, size.y - 3},
                              engine::Vector2{size.x - 3, 2}}) {
        engine::GameObject* hit = RealInput::HitAt(p);
        if (!engine::EventSystem::HandlerInParents<engine::IPointerClickHandler>(hit) &&
            !engine::EventSystem::HandlerInParents<engine::IPointerDownHandler>(hit))
            return p;
    }
    return {2, 2};
}

// A control inside a scroll view whose centre lies outside the view along an axis it scrolls on:
// the player scrolls to it first (a window that scrolls there checks it).
bool ScrolledAway(const engine::GameObject* object, engine::Vector2 centre) {
    for (const engine::GameObject* p = object->Parent(); p; p = p->Parent()) {
        auto* scroll = p->GetComponent<engine::ScrollRect>();
        if (!scroll || !scroll->Viewport()) continue;
        const auto& view = *scroll->Viewport();
        const engine::Rect r = view.GetRect();
        const engine::Vector2 a = view.LocalToScreen({r.x, r.y});
        const engine::Vector2 b = view.LocalToScreen({r.x + r.width, r.y + r.height});
        const bool outX = centre.x < std::min(a.x, b.x) || centre.x > std::max(a.x, b.x);
        const bool outY = centre.y < std::min(a.y, b.y) || centre.y > std::max(a.y, b.y);
        if ((outX && scroll->Horizontal()) || (outY && scroll->Vertical())) return true;
    }
    return false;
}

}  // namespace

Add::Add(std::string group, std::string name, std::function<engine::GameObject*(RealInput&)> open, bool hasControls,
         std::vector<std::function<void(RealInput&)>> keyRoutes) {
    Registry().push_back({std::move(group), std::move(name), std::move(open), hasControls, std::move(keyRoutes)});
}

std::vector<std::string> Names(const std::string& group) {
    std::vector<std::string> names;
    for (const auto& w : Registry())
        if (w.group == group) names.push_back(w.name);
    return names;
}

std::vector<std::string> NamesInLanguages(const std::string& group) {
    std::vector<std::string> names = Names(group);
    // Each window once more in German and in Hindi, the longest texts of the Latin and the Devanagari script.
    const size_t english = names.size();
    for (const char* code : {"de", "hi"})
        for (size_t i = 0; i < english; ++i) names.push_back(names[i] + " @" + code);
    return names;
}

namespace {
// "desktop @de" -> ("desktop", 2); a name without a language -> (name, 0).
std::pair<std::string, int> Split(const std::string& name) {
    const auto at = name.rfind(" @");
    if (at == std::string::npos) return {name, 0};
    const std::string code = name.substr(at + 2);
    for (int language = 0; language < LanguageController::LanguageCount; ++language)
        if (LanguageController::LanguageCodes[static_cast<size_t>(language)] == code) return {name.substr(0, at), language};
    return {name, 0};
}
}  // namespace

const Window* Find(const std::string& name) {
    const std::string base = Split(name).first;
    for (const auto& w : Registry())
        if (w.name == base) return &w;
    return nullptr;
}

std::vector<std::string> TextProblems(engine::GameObject* root) {
    std::vector<std::string> problems;
    if (!root) return problems;
    std::set<char32_t> missing;
    for (char32_t c : engine::FontLibrary::Instance().TakeMissingGlyphs()) missing.insert(c);
    for (auto* text : root->GetComponentsInChildren<engine::Text>()) {
        engine::GameObject* o = text->Owner();
        if (!o->ActiveInHierarchy() || !text->Enabled() || !engine::Canvas::IsDrawn(*o) || text->GetText().empty()) continue;
        if (engine::CanvasGroup::GroupAlpha(*o) < 0.05f || text->GetColor().a < 0.05f) continue;
        const engine::Rect r = text->Transform().GetRect();
        if (r.width < 1 || r.height < 1) continue;
        const auto& layout = text->CurrentLayout();
        for (char32_t c : engine::FontLibrary::Instance().TakeMissingGlyphs()) missing.insert(c);
        const std::string shown = "\"" + text->GetText().substr(0, 80) + "\"";
        // A line wider than its label is cut at the side; lines far below it run into what lies there.
        if (layout.width > r.width * 1.02f + 2.0f)
            problems.push_back("cut: " + PathOf(o) + " " + shown + " needs " + std::to_string(static_cast<int>(layout.width)) +
                               " of " + std::to_string(static_cast<int>(r.width)));
        else if (layout.lineCount > 1 && layout.height > r.height * 1.2f + 6.0f)
            problems.push_back("runs over: " + PathOf(o) + " " + shown + " needs height " +
                               std::to_string(static_cast<int>(layout.height)) + " of " + std::to_string(static_cast<int>(r.height)));
        for (size_t i = 0; i < text->GetText().size();) {
            const char32_t c = engine::NextCodepoint(text->GetText(), i);
            if (missing.count(c)) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
                problems.push_back(std::string("no glyph ") + hex + ": " + PathOf(o) + " " + shown);
                break;
            }
        }
    }
    return problems;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string out;
    bool upper = true;
    for (char c : info.param) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return out;
}

std::string PathOf(const engine::GameObject* object) {
    std::string path;
    for (const engine::GameObject* o = object; o; o = o->Parent()) path = "/" + o->Name() + path;
    return path.empty() ? "(none)" : path.substr(1);
}

std::vector<engine::Selectable*> Controls(engine::GameObject* root) {
    std::vector<engine::Selectable*> controls;
    if (!root) return controls;
    const engine::Vector2 size = engine::LayoutSpace::WindowSize();
    for (auto* s : root->GetComponentsInChildren<engine::Selectable>()) {
        engine::GameObject* o = s->Owner();
        if (!o->ActiveInHierarchy() || !s->IsInteractable() || !engine::Canvas::IsDrawn(*o)) continue;
        if (engine::CanvasGroup::GroupAlpha(*o) < 0.05f) continue;
        const engine::Rect r = s->Transform().GetRect();
        if (r.width < 1 || r.height < 1) continue;
        const engine::Vector2 c = RealInput::CentreOf(o);
        if (c.x < 0 || c.y < 0 || c.x >= size.x || c.y >= size.y) continue;
        if (ScrolledAway(o, c)) continue;
        controls.push_back(s);
    }
    return controls;
}

std::vector<std::string> Check(RealInput& input, engine::GameObject* root, const std::vector<std::function<void(RealInput&)>>& keyRoutes) {
    std::vector<std::string> problems;
    const auto controls = Controls(root);

    // The keys: where the focus starts (a first arrow press gives it to the screen when nothing has
    // it), then every control the arrows lead to from there, the way a move goes.
    if (!Under(RealInput::Selected(), root)) input.Key(engine::Key::Down);
    engine::GameObject* start = RealInput::Selected();
    std::set<const engine::Selectable*> reached;
    auto follow = [&](engine::GameObject* from) {
        std::vector<engine::Selectable*> todo;
        if (auto* first = from ? from->GetComponent<engine::Selectable>() : nullptr; first && Under(from, root) && !reached.count(first)) {
            reached.insert(first);
            todo.push_back(first);
        }
        while (!todo.empty()) {
            engine::Selectable* s = todo.back();
            todo.pop_back();
            for (auto dir : {engine::MoveDirection::Up, engine::MoveDirection::Down, engine::MoveDirection::Left, engine::MoveDirection::Right})
                if (engine::Selectable* next = s->FindSelectable(dir); next && !reached.count(next)) {
                    reached.insert(next);
                    todo.push_back(next);
                }
        }
    };
    follow(start);
    for (const auto& route : keyRoutes) {
        route(input);
        follow(RealInput::Selected());
    }
    for (auto* s : controls) {
        if (s->Nav().mode == engine::NavigationLinks::Mode::None) continue;
        if (!reached.count(s)) problems.push_back(PathOf(s->Owner()) + ": the keys never reach it (focus starts at " + PathOf(start) + ")");
    }

    // The pointer: the control itself takes a press at its centre; the release goes elsewhere, so
    // nothing is clicked for real. A press selects, and a scroll view that follows the focus may move
    // the others: each centre is measured just before its press, and a control moved out of sight
    // waits for a later round.
    const engine::Vector2 quiet = QuietPixel(input);
    std::set<const engine::Selectable*> pressed;
    for (int round = 0; round < 4; ++round) {
        bool any = false;
        std::vector<engine::Ref<engine::Selectable>> listed;
        for (auto* s : Controls(root)) listed.emplace_back(s);
        for (auto& ref : listed) {
            auto* s = ref.Get();
            if (!s || pressed.count(s)) continue;
            const engine::Ref<engine::Selectable> alive(s);
            const engine::Vector2 centre = RealInput::CentreOf(s->Owner());
            if (ScrolledAway(s->Owner(), centre)) continue;
            pressed.insert(s);
            any = true;
            engine::GameObject* hit = RealInput::HitAt(centre);
            if (!Under(hit, s->Owner())) {
                problems.push_back(PathOf(s->Owner()) + ": its centre is covered by " + PathOf(hit));
                continue;
            }
            input.Press(centre);
            if (!alive) continue;
            auto* field = dynamic_cast<engine::InputField*>(s);
            const bool answered = s->IsPressed() || (field && field->IsFocused());
            input.Release(quiet);
            if (!answered) problems.push_back(PathOf(s->Owner()) + ": a press at its centre did not reach it");
        }
        if (!any) break;
        input.Seconds(0.2f);  // let a following scroll settle before the next round
    }
    return problems;
}

void Expect(RealInput& input, const std::string& name) {
    const Window* window = Find(name);
    ASSERT_NE(window, nullptr) << name;
    ASSERT_TRUE(input.Started());
    const int language = Split(name).second;
    struct Restore {
        bool on;
        ~Restore() {
            if (!on) return;
            Data::Language = 0;
            LanguageController::UpdateLanguage();
        }
    } restore{language != 0};
    if (language != 0) {
        // As the language panel leaves it: the setting first, then the texts.
        Data::SetIntSetting("Language", language);
        Data::Language = language;
        LanguageController::UpdateLanguage();
        engine::FontLibrary::Instance().TakeMissingGlyphs();
    }
    engine::GameObject* root = window->open(input);
    ASSERT_NE(root, nullptr) << name << ": the window did not open";
    if (language != 0 && Data::Language != language) {
        // The window's way in started a fresh store: pick the language again, as the player would.
        Data::SetIntSetting("Language", language);
        Data::Language = language;
        LanguageController::UpdateLanguage();
        input.Frames(2);
    }
    if (window->hasControls) {
        EXPECT_FALSE(Controls(root).empty()) << name << ": no control is visible";
    }
    std::string all;
    if (language != 0)
        for (const auto& line : TextProblems(root)) all += "\n  " + line;
    for (const auto& line : Check(input, root, window->keyRoutes)) all += "\n  " + line;
    EXPECT_TRUE(all.empty()) << name << ":" << all;
}

}  // namespace sweep
