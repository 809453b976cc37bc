/*
 * Drives interface transitions in three ways. Fades, colour changes and resizes are tweens, put
 * behind a start delay by After when there is one. Panel switches all pass through BlackTransition
 * to Run, which keeps the current request in _running and uses the cover's active state as the
 * sign that a switch is under way. Text, fill and pixel-density runs are routines on the shared
 * instance, started by Restart, which keeps one per target and stops the earlier one. Where that
 * instance is absent or inactive, these runs set their end value at once.
 */
#include "core/Animations.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {

using engine::Ease;

constexpr Ease kSmooth = Ease::InOutSine;
constexpr Ease kAccelerating = Ease::InQuad;
constexpr Ease kDecelerating = Ease::OutQuad;
// The last two hex digits are the alpha: text inside this tag is transparent but still takes its
// room in the layout.
constexpr std::string_view kHidden = "<color=\"#FFFFFF00\">";
constexpr std::string_view kColorClose = "</color>";

// Runs `tween` after `delay`, with `atStart` called when the delay has passed (before the start value is read).
void After(float delay, std::function<void()> atStart, engine::Tween tween) {
    // Without a delay no sequence is built: the callback runs now and the tween is left to run by
    // itself.
    if (delay <= 0.0f) {
        if (atStart) atStart();
        return;
    }
    // The order matters: with a delay of 0.5 the callback runs at 0.5 s, and only then does the
    // tween begin, from whatever state the callback has set.
    auto sequence = engine::Tweens::NewSequence();
    sequence.AppendInterval(delay);
    if (atStart) sequence.AppendCallback(std::move(atStart));
    sequence.Append(tween);
}

// Moves all four channels together. A caller that wants a plain fade passes the graphic's present
// red, green and blue with another alpha.
engine::Tween GraphicColour(engine::Graphic* graphic, engine::Color to, float time) {
    return engine::Tweens::Colour([graphic] { return graphic->GetColor(); },
                                  [graphic](engine::Color c) { graphic->SetColor(c); }, to, time, graphic, graphic,
                                  "color");
}

// Rich-text tags the labels understand; anything else beginning with '<' is plain text.
enum class Tag { None, ColorOpen, ColorClose, BoldOpen, BoldClose };

// Needs i to be inside the text. `length` is also written for an unknown tag such as an italic
// one, so callers may use it only when the result is not None.
Tag TagAt(std::string_view text, size_t i, size_t& length) {
    if (text[i] != '<') return Tag::None;
    const size_t close = text.find('>', i);
    if (close == std::string_view::npos) return Tag::None;
    const std::string_view tag = text.substr(i, close - i + 1);
    length = tag.size();
    if (tag == "</color>") return Tag::ColorClose;
    if (tag == "<b>") return Tag::BoldOpen;
    if (tag == "</b>") return Tag::BoldClose;
    // The opening part is 7 characters and the closing bracket makes 8, so a colour tag with no
    // value is treated as plain text.
    if (tag.substr(0, 7) == "<color=" && tag.size() > 8) return Tag::ColorOpen;
    return Tag::None;
}

// Gives the bytes of the UTF-8 character at i, which must be inside the text. The result is at
// least 1, so the loops that step by it always move forward.
size_t CharacterLength(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte give the length: 0xC3 shifted right by 5 is 0x6, so 2 bytes;
    // 0xE2 shifted by 4 is 0xE, so 3. A stray continuation byte counts as a character of its own.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the text counts byte by byte, which keeps the callers'
    // substr and index within the text.
    if (i + length > text.size()) return 1;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return length;
}

}  // namespace

void Animations::Awake() { ClaimScreenInstance(); }

void Animations::OnDestroy() {}

// ---- Panel groups ----------------------------------------------------------------------------------------

void Animations::CanvasGroupOpacityTransition(engine::CanvasGroup* group, float opacity, float time, float startDelay,
                                              std::function<void()> action, bool disableOnEnd) {
    // With no group nothing runs, the action included.
    if (!group) return;
    auto tween = engine::Tweens::Fade(group, opacity, time);
    tween.SetEase(kSmooth).OnComplete(
        [ref = engine::Ref<engine::CanvasGroup>(group), action = std::move(action), disableOnEnd] {
            // The action comes before the deactivation, so it still finds the group's object
            // active. The ref is read after it because the action may destroy the group.
            if (action) action();
            if (disableOnEnd)
                if (auto* g = ref.Get()) g->Owner()->SetActive(false);
        });
    After(startDelay, nullptr, tween);
}

// ---- Graphics ---------------------------------------------------------------------------------------------

void Animations::OpenImage(engine::Graphic* graphic, float time, float startDelay, float targetAlpha) {
    if (!graphic) return;
    const engine::Color colour = graphic->GetColor();  // red, green and blue as they are at the call
    auto show = [ref = engine::Ref<engine::Graphic>(graphic)] {
        engine::Graphic* g = ref.Get();
        // A graphic that is already active keeps its alpha and fades on from there; resetting it
        // to 0 would make it blink.
        if (!g || g->Owner()->ActiveSelf()) return;
        g->Owner()->SetActive(true);
        g->SetAlpha(0.0f);
    };
    auto tween = GraphicColour(graphic, colour.WithAlpha(targetAlpha), time);
    tween.SetEase(kSmooth);
    if (startDelay > 0.0f) {
        After(startDelay, show, tween);
    } else {
        show();
    }
}

void Animations::CloseImage(engine::Graphic* graphic, float time, float startDelay) {
    // An inactive graphic counts as closed already, so no tween is made for it.
    if (!graphic || !graphic->Owner()->ActiveSelf()) return;
    auto tween = GraphicColour(graphic, graphic->GetColor().WithAlpha(0.0f), time);
    tween.SetEase(kSmooth).OnComplete([ref = engine::Ref<engine::Graphic>(graphic)] {
        // Deactivating at the end is what lets a later OpenImage start again from alpha 0.
        if (auto* g = ref.Get()) g->Owner()->SetActive(false);
    });
    After(startDelay, nullptr, tween);
}

void Animations::ImageAlphaTransition(engine::Graphic* graphic, std::uint8_t alpha, float time) {
    if (!graphic) return;
    const engine::Color now = graphic->GetColor();
    // Alpha is given in bytes here, 0 to 255, so 128 is about half. The object's active state is
    // left alone, even at alpha 0.
    const engine::Color to = engine::Color::FromBytes(now.R8(), now.G8(), now.B8(), alpha);
    GraphicColour(graphic, to, time).SetEase(kSmooth);
}

void Animations::SizeDeltaTransition(engine::RectTransform* rect, float x, float y, float time, float delay) {
    if (!rect) return;
    auto tween = engine::Tweens::SizeDelta(rect, {x, y}, time);
    tween.SetEase(kSmooth);
    After(delay, nullptr, tween);
}

// ---- Black switches ---------------------------------------------------------------------------------------

bool Animations::BlackRunning() const {
    // Run activates the cover at the start of a switch and its last callback deactivates it, so
    // the active state covers both halves. Without a cover the answer is false.
    const engine::Graphic* cover = blackHider.Get();
    return cover && cover->Owner()->ActiveSelf();
}

void Animations::InvokeChange(const std::vector<engine::GameObject*>& activate,
                              const std::vector<engine::GameObject*>& deactivate, const std::function<void()>& change) {
    // Activation goes first, so an object named in both lists ends up inactive. Null entries are
    // skipped.
    for (auto* object : activate)
        if (object) object->SetActive(true);
    for (auto* object : deactivate)
        if (object) object->SetActive(false);
    if (change) change();
}

// Same order as InvokeChange, but through refs: a request may wait for the cover to turn black,
// and an object destroyed in the meantime is skipped.
void Animations::Apply(const Switch& request) {
    for (const auto& object : request.activate)
        if (auto* o = object.Get()) o->SetActive(true);
    for (const auto& object : request.deactivate)
        if (auto* o = object.Get()) o->SetActive(false);
    if (request.change) request.change();
}

bool Animations::SameObjects(const Switch& a, const Switch& b) {
    auto same = [](const auto& x, const auto& y) {
        if (x.size() != y.size()) return false;
        // Position counts: A, B and B, A are different lists. Addresses are compared, so the
        // objects themselves are not touched.
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].Address() != y[i].Address()) return false;
        return true;
    };
    return same(a.activate, b.activate) && same(a.deactivate, b.deactivate);
}

void Animations::Run(Switch request) {
    engine::Graphic* cover = blackHider.Get();
    if (!cover) {
        Apply(request);  // a screen without a cover switches at once
        return;
    }
    if (BlackRunning()) {
        // The same switch again (a double click) is dropped. Any other switch carries state the player
        // expects (a window shown or hidden), so it is applied at once rather than lost.
        if (!request.activate.empty() || !request.deactivate.empty() || request.change) {
            // Applied without a fade of its own, since the cover is already up. This also covers a
            // switch asked for by the change action of the running one.
            if (!SameObjects(request, _running)) Apply(request);
        }
        return;
    }
    // Stored before the sequence is built, because both callbacks and the comparison above read it
    // from the member.
    _running = std::move(request);
    cover->Owner()->SetActive(true);
    cover->SetColor(engine::Color(0, 0, 0, 0));
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(GraphicColour(cover, engine::Color(0, 0, 0, 1), BlackHalf).SetEase(kAccelerating));
    // The ref is captured beside `this` because the component may be destroyed during the fade;
    // members are touched only after the ref has been checked.
    sequence.AppendCallback([this, self = engine::Ref<Animations>(this)] {
        if (!self) return;
        // The lists stay until the cover is down again, so a repeated request is still recognised.
        Apply(_running);
        // The action has done its work; dropping it releases whatever it captured, while the lists
        // stay for the comparison.
        _running.change = nullptr;
    });
    sequence.Append(GraphicColour(cover, engine::Color(0, 0, 0, 0), BlackHalf).SetEase(kDecelerating));
    sequence.AppendCallback([this, self = engine::Ref<Animations>(this), ref = engine::Ref<engine::Graphic>(cover)] {
        // The cover is taken down even if this component has gone, so it can't stay active over
        // the screen. From here on BlackRunning is false and a new switch gets its own fade.
        if (auto* c = ref.Get()) c->Owner()->SetActive(false);
        if (self) _running = {};
    });
}

void Animations::BlackTransition(const std::vector<engine::GameObject*>& activate,
                                 const std::vector<engine::GameObject*>& deactivate, std::function<void()> change) {
    Switch request;
    // Raw pointers become refs here because the change happens BlackHalf seconds later, when the
    // objects may no longer exist.
    for (auto* o : activate) request.activate.emplace_back(o);
    for (auto* o : deactivate) request.deactivate.emplace_back(o);
    request.change = std::move(change);
    Run(std::move(request));
}

void Animations::OpenBlack(engine::GameObject* object) { BlackTransition({object}, {}); }

void Animations::CloseBlack(engine::GameObject* object) { BlackTransition({}, {object}); }

void Animations::CloseBlack(engine::Canvas* layer) {
    // A canvas is switched by its enabled flag, not by its object's active state, so it travels in
    // the change action and the object lists stay empty.
    BlackTransition({}, {}, [ref = engine::Ref<engine::Canvas>(layer)] {
        if (auto* l = ref.Get()) l->SetEnabled(false);
    });
}

void Animations::ChangeBlack(engine::GameObject* a, engine::GameObject* b, std::function<void()> change) {
    BlackTransition({a}, {b}, std::move(change));
}

void Animations::ChangeBlack(engine::Canvas* a, engine::GameObject* b) {
    BlackTransition({}, {b}, [ref = engine::Ref<engine::Canvas>(a)] {
        if (auto* l = ref.Get()) l->SetEnabled(true);
    });
}

void Animations::ChangeBlack(const std::vector<engine::Canvas*>& on, const std::vector<engine::Canvas*>& off) {
    std::vector<engine::Ref<engine::Canvas>> onRefs(on.begin(), on.end());
    std::vector<engine::Ref<engine::Canvas>> offRefs(off.begin(), off.end());
    // Copies of the refs go into the action, as the caller's vectors may be gone when it runs.
    // Enabling goes first, so a canvas in both lists ends up disabled.
    BlackTransition({}, {}, [onRefs, offRefs] {
        for (const auto& l : onRefs)
            if (auto* c = l.Get()) c->SetEnabled(true);
        for (const auto& l : offRefs)
            if (auto* c = l.Get()) c->SetEnabled(false);
    });
}

void Animations::ChangeBlack(engine::GameObject* a, const std::vector<engine::Canvas*>& off) {
    std::vector<engine::Ref<engine::Canvas>> offRefs(off.begin(), off.end());
    BlackTransition({a}, {}, [offRefs] {
        for (const auto& l : offRefs)
            if (auto* c = l.Get()) c->SetEnabled(false);
    });
}

void Animations::ChangeBlack(const std::vector<engine::GameObject*>& a, const std::vector<engine::GameObject*>& b) {
    BlackTransition(a, b);
}

// ---- Typewriter ------------------------------------------------------------------------------------------

std::size_t Animations::PlainLength(std::string_view text) {
    std::size_t count = 0;
    for (size_t i = 0; i < text.size(); i += CharacterLength(text, i)) ++count;
    return count;
}

std::size_t Animations::VisibleLength(std::string_view text) {
    std::size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        if (TagAt(text, i, length) != Tag::None) {
            i += length;
            continue;
        }
        i += CharacterLength(text, i);
        ++count;
    }
    return count;
}

// Works in two passes over one index: the first copies text and tags until enough characters are
// shown, the second lays out the remainder inside a transparent colour tag. For a bold "Hi" with 1
// visible, the result is a bold H, bold closed, then the hidden tag with a bold i inside it.
std::string Animations::RevealText(std::string_view text, std::size_t visible) {
    std::string shown;
    shown.reserve(text.size() * 2 + 32);
    std::vector<Tag> open;  // tags open at the cut, outermost first
    size_t i = 0;
    std::size_t count = 0;
    while (i < text.size() && count < visible) {
        size_t length = 0;
        const Tag tag = TagAt(text, i, length);
        if (tag != Tag::None) {
            if (tag == Tag::ColorOpen || tag == Tag::BoldOpen) open.push_back(tag);
            if (tag == Tag::ColorClose || tag == Tag::BoldClose) {
                const Tag opener = tag == Tag::ColorClose ? Tag::ColorOpen : Tag::BoldOpen;
                // Searching from the back finds the innermost opener of that kind, so badly nested
                // tags are matched too. With colour, bold, colour open, a closing colour removes
                // the last entry. A closing tag with no opener removes nothing.
                auto it = std::find(open.rbegin(), open.rend(), opener);
                // A reverse iterator's base is one element further on, so it is advanced first to
                // erase the very element found.
                if (it != open.rend()) open.erase(std::next(it).base());
            }
            shown.append(text.substr(i, length));
            i += length;
            continue;
        }
        const size_t characterLength = CharacterLength(text, i);
        shown.append(text.substr(i, characterLength));
        i += characterLength;
        ++count;
    }
    // Reached with text left over even when all characters are visible but a closing tag follows
    // them, since the loop stops right after the last character. Zero visible hides everything.
    if (i >= text.size()) return shown;  // everything shown, tags as written
    // Close what is open at the cut, then lay out the rest invisibly: colour tags of the rest are left
    // out (an inner colour would show through), bold stays because it changes the layout.
    for (auto it = open.rbegin(); it != open.rend(); ++it) shown.append(*it == Tag::ColorOpen ? "</color>" : "</b>");
    shown.append(kHidden);
    // Counts the bold tags open inside the hidden part. Those cut in two are opened again first,
    // so the hidden letters keep their bold width and lines don't shift as the text is revealed.
    int bold = 0;
    for (Tag t : open)
        if (t == Tag::BoldOpen) {
            shown.append("<b>");
            ++bold;
        }
    while (i < text.size()) {
        size_t length = 0;
        const Tag tag = TagAt(text, i, length);
        if (tag == Tag::BoldOpen) {
            shown.append("<b>");
            ++bold;
        } else if (tag == Tag::BoldClose) {
            // A closing bold with no opener in the hidden part is left out, so the tags written
            // there stay balanced.
            if (bold > 0) {
                shown.append("</b>");
                --bold;
            }
        } else if (tag == Tag::None) {
            const size_t characterLength = CharacterLength(text, i);
            shown.append(text.substr(i, characterLength));
            i += characterLength;
            continue;
        }
        i += length;
    }
    while (bold-- > 0) shown.append("</b>");
    // Last, because the bold tags were opened inside the hidden colour and must be closed before
    // it.
    shown.append(kColorClose);
    return shown;
}

// The target's address is the key, so a fill run and a pixel-density run on one image replace each
// other. A stopped routine leaves its target as it was at that moment.
void Animations::Restart(const void* target, engine::Routine routine) {
    if (!Instance()) return;
    auto& sequences = Instance()->_sequences;
    if (auto found = sequences.find(target); found != sequences.end()) {
        Instance()->StopRoutine(found->second);
        sequences.erase(found);
    }
    // Clears out entries of routines that have ended, so the map doesn't grow with each label ever
    // animated.
    std::erase_if(sequences, [](const auto& entry) { return !entry.second.IsRunning(); });
    auto handle = Instance()->StartRoutine(std::move(routine));
    // A routine that is already over when it comes back from the start needs no entry.
    if (handle.IsRunning()) sequences[target] = handle;
}

// Parameters are taken by value because the routine outlives the call that starts it: the text and
// the ref must live in its own frame.
engine::Routine Animations::TextRoutine(engine::Ref<engine::Text> label, std::string text, float time, float startDelay) {
    // A label that draws its text as it is (a name a player typed may be in it) holds no markup to
    // hide the rest with: it draws its first characters only, its lines laid out for the whole text.
    const bool plain = label && !label->RichText();
    auto show = [&](engine::Text* l, std::size_t n) {
        if (plain) {
            l->SetText(text);
            l->SetVisibleCharacters(static_cast<int>(n));
        } else {
            l->SetText(RevealText(text, n));
        }
    };
    // Done before the delay, so the previous text disappears and the new one is laid out, still
    // unseen, while waiting.
    if (auto* l = label.Get()) show(l, 0);
    if (startDelay > 0.0f) co_await engine::WaitSeconds(startDelay);
    const std::size_t length = plain ? PlainLength(text) : VisibleLength(text);
    float elapsed = 0.0f;
    while (elapsed < time && length > 0) {
        // Fetched again after each wait, since the label may be destroyed between frames.
        auto* l = label.Get();
        if (!l) co_return;
        const double progress = static_cast<double>(elapsed) / static_cast<double>(time) * static_cast<double>(length);
        // One character shows from the first frame. With 10 characters over 1 s, 0 s gives 1, 0.25
        // s gives 3 and 0.95 s gives 10; the cap keeps rounding from going past the length.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::floor(progress)) + 1, length);
        show(l, n);
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    // Also reached at once when the time is 0 or the text has no visible characters, so each run
    // that keeps its label ends with the text as it was given.
    if (auto* l = label.Get()) {
        l->SetText(text);
        l->SetVisibleCharacters(-1);
    }
}

void Animations::TextAnim(engine::Text* label, std::string text, float time, float startDelay) {
    if (!label) return;
    if (!Instance() || !Instance()->Owner() || !Instance()->Owner()->ActiveInHierarchy()) {
        label->SetText(text);  // no transitions on this screen: show the text at once
        return;
    }
    Restart(label, TextRoutine(engine::Ref<engine::Text>(label), std::move(text), time, startDelay));
}

// Needs a time above 0, as it divides by it; FillAmountAnimation handles the rest before coming
// here.
engine::Routine Animations::FillRoutine(engine::Ref<engine::Image> image, float target, float time, float startDelay) {
    if (startDelay > 0.0f) co_await engine::WaitSeconds(startDelay);
    auto* i = image.Get();
    if (!i) co_return;
    // A rate per second, measured from the fill found after the delay: from 0.2 to 0.8 over 2 s it
    // is 0.3.
    const float step = (target - i->FillAmount()) / time;
    float elapsed = 0.0f;
    while (elapsed < time) {
        i = image.Get();
        if (!i) co_return;
        const float dt = engine::Time::DeltaTime();
        i->SetFillAmount(i->FillAmount() + step * dt);
        elapsed += dt;
        co_await engine::NextFrame();
    }
    // The steps rarely add up exactly. With frames of 0.3 s and a time of 1 s, four steps cover
    // 1.2 s and overshoot, so the target is set outright.
    if ((i = image.Get())) i->SetFillAmount(target);
}

void Animations::FillAmountAnimation(engine::Image* image, float targetValue, float time, float startDelay) {
    if (!image) return;
    if (time <= 0.0f || !Instance() || !Instance()->Owner() || !Instance()->Owner()->ActiveInHierarchy()) {
        image->SetFillAmount(targetValue);  // time 0 sets the target at once, without the delay
        return;
    }
    Restart(image, FillRoutine(engine::Ref<engine::Image>(image), targetValue, time, startDelay));
}

engine::Routine Animations::PixelsRoutine(engine::Ref<engine::Image> image, float value, float time, float delay) {
    if (delay > 0.0f) co_await engine::WaitSeconds(delay);
    auto* i = image.Get();
    if (!i) co_return;
    // With time 0 the loop is skipped and the value is set right after the delay; the check avoids
    // the division by zero.
    const float step = time > 0.0f ? (value - i->PixelsPerUnitMultiplier()) / time : 0.0f;
    float elapsed = 0.0f;
    while (elapsed < time) {
        // Waits before stepping, so the delta added belongs to the frame that has just begun.
        co_await engine::NextFrame();
        i = image.Get();
        if (!i) co_return;
        const float dt = engine::Time::DeltaTime();
        elapsed += dt;
        i->SetPixelsPerUnitMultiplier(i->PixelsPerUnitMultiplier() + step * dt);
    }
    // Runs in the same frame as the last step, which replaces any overshoot from it straight away.
    if ((i = image.Get())) i->SetPixelsPerUnitMultiplier(value);
}

void Animations::PixelsPerUnitMultiplierTransition(engine::Image* image, float value, float time, float delay) {
    if (!image) return;
    // No routine can be run here, so the value is set now and the delay is ignored.
    if (!Instance() || !Instance()->Owner() || !Instance()->Owner()->ActiveInHierarchy()) {
        image->SetPixelsPerUnitMultiplier(value);
        return;
    }
    Restart(image, PixelsRoutine(engine::Ref<engine::Image>(image), value, time, delay));
}
