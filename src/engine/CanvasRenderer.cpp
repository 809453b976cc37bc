/*
 * Draws the canvases of the world in two passes over the same layers. A dry pass draws nothing and
 * folds what would be drawn into a signature; when that equals the last frame's and the renderer
 * keeps its frame, Draw stops there. Otherwise a real pass draws, using what the dry pass learned:
 * content keys for textures that hold subtrees, and the signature of what lies under a modal
 * layer, whose picture can then be copied instead of redrawn. DrawState carries alpha, input flags
 * and clip down the tree by value.
 */
#include "engine/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/ModalBackdrop.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Texture.h"
#include "engine/World.h"

namespace engine {

namespace {

// Alpha builds up on the way down: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
// overwrites the inherited values but leaves the clip alone, so masks above it still apply.
void ApplyGroup(const GameObject& o, DrawState& st) {
    CanvasGroup* g = o.GetCanvasGroup();
    if (!g || !g->IsActiveAndEnabled()) return;
    if (g->IgnoreParentGroups()) {
        st.alpha = g->Alpha();
        st.interactable = g->Interactable();
        st.blocksRaycasts = g->BlocksRaycasts();
    } else {
        st.alpha *= g->Alpha();
        st.interactable = st.interactable && g->Interactable();
        st.blocksRaycasts = st.blocksRaycasts && g->BlocksRaycasts();
    }
}

// Takes the extremes of the corners, so a rotated rect gives its bounding box and a flipped axis
// does no harm. The edges are rounded rather than the size, so neighbours that share an edge meet:
// 10.4 to 20.6 becomes x 10, width 11.
PixelRect PixelBounds(const RectTransform& t, const DrawView& view) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector2& c : t.WorldCorners()) {
        const Vector2 p = view.ToPixels(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, std::max(0, static_cast<int>(std::lround(x1)) - ix0), std::max(0, static_cast<int>(std::lround(y1)) - iy0)};
}

// The component kinds a walk cares about on one object, found in one pass.
struct Found {
    RectMask2D* mask = nullptr;
    SubtreeDrawer* drawer = nullptr;
    Component* drawerComponent = nullptr;
};

Found Inspect(const GameObject& o) {
    Found f;
    for (const auto& c : o.Components()) {
        // A switched-off mask does not clip, and a later enabled one can take its place.
        if (!c->Enabled()) continue;
        if (!f.mask) f.mask = dynamic_cast<RectMask2D*>(c.get());
        if (!f.drawer) {
            f.drawer = dynamic_cast<SubtreeDrawer*>(c.get());
            if (f.drawer) f.drawerComponent = c.get();
        }
    }
    return f;
}

// The mask narrows only the children; the object's own graphics keep the clip from above. Nested
// masks intersect, so an inner mask can't reveal what an outer one hides.
DrawState ChildState(const GameObject& o, const DrawState& st, const Found& f, const DrawView& view) {
    DrawState child = st;
    if (f.mask) {
        const PixelRect r = PixelBounds(o.Transform(), view);
        child.clip = child.clip ? child.clip->Intersect(r) : r;
    }
    return child;
}

void WalkObject(GameObject& o, DrawState st, const DrawView& view, const CanvasRenderer::Visitor& v, bool layerRoot, bool includeSelf) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    if (Canvas* c = o.GetCanvas()) {
        if (!c->Enabled()) return;
        // FindLayers lists that canvas separately with its inherited state, so going on here would
        // draw it twice.
        if (!layerRoot) return;  // a nested canvas draws as its own layer
    }
    if (includeSelf) ApplyGroup(o, st);
    const Found f = Inspect(o);
    if (includeSelf) {
        // A false from enter skips the object's graphics and its whole subtree.
        if (v.enter && !v.enter(o, st)) return;
        if (v.graphic)
            for (const auto& c : o.Components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled()) v.graphic(*g, st);
    }
    const DrawState child = ChildState(o, st, f, view);
    for (const auto& ch : o.Children()) WalkObject(*ch, child, view, v, false, true);
}

// A nested canvas never sorts below the canvas it sits in: it draws with it (after it) unless its
// own order is higher.
void FindLayers(GameObject& o, DrawState st, const DrawView& view, std::vector<std::pair<GameObject*, DrawState>>& out,
                std::vector<int>& orders, bool top, int parentOrder) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    Canvas* c = o.GetCanvas();
    if (c && !c->Enabled()) return;
    int order = parentOrder;
    // Inside a canvas of order 5, a nested order of 2 draws as 5 and a nested order of 7 draws as
    // 7.
    if (c) order = top ? c->SortOrder() : std::max(parentOrder, c->SortOrder());
    // A root without a canvas becomes a layer too, with order 0, so graphics under it are still
    // drawn.
    if (c || top) {
        // The state is stored before the object's own group and mask are applied, because
        // WalkObject applies them when it starts from this layer. Storing it later would count the
        // group's alpha twice.
        out.emplace_back(&o, st);
        orders.push_back(order);
    }
    ApplyGroup(o, st);
    const DrawState child = ChildState(o, st, Inspect(o), view);
    for (const auto& ch : o.Children()) FindLayers(*ch, child, view, out, orders, false, order);
}

}  // namespace

CanvasRenderer& CanvasRenderer::Instance() {
    static CanvasRenderer instance;
    return instance;
}

void CanvasRenderer::Walk(GameObject& root, const DrawState& state, const DrawView& view, const Visitor& visitor, bool includeSelf) {
    WalkObject(root, state, view, visitor, true, includeSelf);
}

std::vector<std::pair<GameObject*, DrawState>> CanvasRenderer::Layers(const DrawView& view) {
    std::vector<std::pair<GameObject*, DrawState>> layers;
    std::vector<int> orders;
    for (const auto& root : World::Instance().Roots()) FindLayers(*root, DrawState{}, view, layers, orders, true, 0);
    std::vector<std::size_t> index(layers.size());
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
    // Stability keeps hierarchy order among equals: orders 0, 5, 0 give layers 0, 2, 1. A nested
    // canvas raised to its parent's order therefore still follows its parent.
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return orders[a] < orders[b]; });
    std::vector<std::pair<GameObject*, DrawState>> sorted;
    sorted.reserve(layers.size());
    for (std::size_t i : index) sorted.push_back(layers[i]);
    return sorted;
}

std::vector<DrawItem> CanvasRenderer::Collect() const {
    std::vector<DrawItem> items;
    const DrawView view = DrawView::Screen();
    Visitor v;
    // No enter callback is set, so subtree drawers are not consulted and the graphics below them
    // are listed like the others.
    v.graphic = [&](Graphic& g, const DrawState& st) { items.push_back({&g, st}); };
    for (auto& [layer, state] : Layers(view)) Walk(*layer, state, view, v);
    return items;
}

void DrawContext::Submit(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) {
    if (dry_) {
        Mix(reinterpret_cast<std::uintptr_t>(texture));
        // The address alone would miss new pixels in the same texture object.
        Mix(texture ? texture->Version() : 0);
        Mix(vertices.size());
        if (drawerDepth_ > 0) {
            // A drawer's own meshes carry no version: what they show is in their vertices.
            static_assert(sizeof(Vertex) == 20);
            for (const Vertex& v : vertices) {
                std::uint32_t words[5];
                std::memcpy(words, &v, sizeof words);
                for (std::uint32_t w : words) Mix(w);
            }
        }
        if (state_.clip) {
            // The low half goes through an unsigned cast, or a negative value would fill the high
            // half with ones: x 1 and y -1 give 0x00000001FFFFFFFF.
            Mix(static_cast<std::uint64_t>(state_.clip->x) << 32 | static_cast<std::uint32_t>(state_.clip->y));
            Mix(static_cast<std::uint64_t>(state_.clip->w) << 32 | static_cast<std::uint32_t>(state_.clip->h));
        }
        return;
    }
    if (state_.clip && state_.clip->Empty()) return;
    if (renderer_.Clip() != state_.clip) renderer_.SetClip(state_.clip);
    renderer_.DrawMesh(vertices, indices, texture);
}

void DrawContext::WalkDraw(GameObject& object, const DrawState& state, bool includeSelf) {
    CanvasRenderer::Visitor v;
    v.enter = [&](GameObject& o, const DrawState& st) {
        // DrawSubtreeInto walks the drawer's own object again; starting its drawer a second time
        // here would recurse without end.
        if (&o == drawingInto_) return true;
        if (!ModalEnter(o, st)) return false;
        for (const auto& c : o.Components()) {
            auto* drawer = dynamic_cast<SubtreeDrawer*>(c.get());
            if (!drawer || !c->Enabled()) continue;
            if (dry_ && !drawer->DrawsThroughContextOnly()) {
                cacheable_ = false;  // its picture may change without anything we can see
                return false;
            }
            const DrawState saved = state_;
            state_ = st;
            // While the depth is above zero, a dry Submit sums up the vertices themselves, and
            // ModalEnter does not take a marked layer for the kept picture.
            ++drawerDepth_;
            drawer->DrawSubtree(*this, o);
            --drawerDepth_;
            state_ = saved;
            // The first enabled drawer takes over the object and its subtree; children appear only
            // if it draws them, through DrawChildren or DrawSubtreeInto.
            return false;
        }
        return true;
    };
    v.graphic = [&](Graphic& g, const DrawState& st) {
        if (drawingInto_ == nullptr) {
            if (g.Owner() == foundModal_ && dry_) return;  // summed up with what lies under it
            if (under_ == Under::Copy && !modalReached_) return;
            if (under_ != Under::Draw && g.Owner() == modal_) return;  // in the picture
        }
        state_ = st;
        if (dry_) {
            Mix(reinterpret_cast<std::uintptr_t>(&g));
            g.Draw(*this);
            // Read after Draw, because a dry Draw may mark its graphic as changed: BackgroundBlur
            // calls SetVerticesDirty when a new picture is due.
            Mix(g.DrawVersion());
        } else {
            g.Draw(*this);
        }
    };
    CanvasRenderer::Walk(object, state, view_, v, includeSelf);
}

// Decides whether the walk enters an object. The dry pass finds the marked layer and notes the
// signature up to it; the real pass turns there from the kept picture to the screen.
bool DrawContext::ModalEnter(GameObject& o, const DrawState& st) {
    if (drawingInto_ != nullptr) return true;  // inside a texture of a subtree drawer: as usual
    const bool marked = o.GetComponent<ModalBackdrop>() != nullptr && o.GetComponent<ModalBackdrop>()->Enabled();
    if (dry_) {
        if (!marked) return true;
        // The topmost marked layer decides; one inside a subtree drawer is drawn as usual.
        modalInDrawer_ = drawerDepth_ > 0;
        if (modalInDrawer_) return true;
        for (const auto& c : o.Components())
            if (c->Enabled() && dynamic_cast<SubtreeDrawer*>(c.get())) modalInDrawer_ = true;
        // The layer's own graphics (the dim) belong to the picture: summed up here, before its children.
        state_ = st;
        for (const auto& c : o.Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled()) {
                Mix(reinterpret_cast<std::uintptr_t>(g));
                g->Draw(*this);
                Mix(g->DrawVersion());
            }
        // A later marked layer overwrites an earlier one, and the walk follows draw order, so the
        // last one found is the topmost.
        foundModal_ = &o;
        foundModalAlpha_ = st.alpha;
        // Taken after the layer's own graphics but before its children: a change inside the open
        // layer keeps the picture valid, while a change beneath it or in its dim does not.
        underSignature_ = signature_;
        return true;
    }
    if (under_ == Under::Draw) return true;
    if (&o == modal_) {
        if (under_ == Under::Record) {
            state_ = st;
            for (const auto& c : o.Components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled()) g->Draw(*this);
            // The picture is complete with the layer's own graphics; the copy below and all that
            // follows go to the screen.
            renderer_.SetTarget(nullptr);
        }
        modalReached_ = true;
        // The picture, copied whole: it is opaque, so this is a plain copy.
        const float w = static_cast<float>(picture_->Width()), h = static_cast<float>(picture_->Height());
        const Vertex quad[4] = {{0, 0, 255, 255, 255, 255, 0, 0}, {w, 0, 255, 255, 255, 255, 1, 0},
                                {w, h, 255, 255, 255, 255, 1, 1}, {0, h, 255, 255, 255, 255, 0, 1}};
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        // A fresh state has no clip, so a mask above the layer cannot cut the full-screen picture.
        state_ = DrawState{};
        Submit(quad, indices, picture_);
        return true;
    }
    // Ancestors on the path are entered, but WalkDraw holds back their graphics until the layer is
    // reached, since the picture already shows them.
    if (modalReached_ || under_ == Under::Record) return true;
    // Copying: only the way down to the layer is walked.
    return std::find(modalPath_.begin(), modalPath_.end(), &o) != modalPath_.end();
}

void DrawContext::DrawChildren(GameObject& object) {
    const DrawState saved = state_;
    // The mask of the drawer's own object still clips its children.
    const DrawState child = ChildState(object, state_, Inspect(object), view_);
    for (const auto& ch : object.Children()) {
        // WalkDraw treats the object it starts from as a layer root and would draw this canvas
        // here as well as in its own layer.
        if (ch->GetCanvas()) continue;
        WalkDraw(*ch, child, true);
    }
    state_ = saved;
}

// Zero means the texture must be redrawn: the dry pass did not meet it, could not sum it up, or
// met it twice.
std::uint64_t DrawContext::PlannedKey(const Texture* target) const {
    for (const auto& [t, key] : planned_)
        if (t == target) return key;
    return 0;
}

void DrawContext::DrawSubtreeInto(GameObject& object, Texture& target, const Rect& worldRect, bool includeSelf) {
    // A dry pass only sums up what the texture would show, as the real pass will draw it: that sum
    // of its own is what the texture is known by, so an unchanged one keeps its picture.
    const bool real = !dry_;
    Texture* previousTarget = nullptr;
    std::optional<PixelRect> previousClip;
    std::uint64_t key = 0;
    std::uint64_t outerSignature = 0;
    bool outerCacheable = true;
    if (real) {
        key = plan_ ? plan_->PlannedKey(&target) : 0;
        // Equal keys are not enough: the texture must also still have a native handle that belongs
        // to this renderer.
        if (key != 0 && renderer_.KeepsTargets() && target.ContentKey() == key && target.NativeOwner() == &renderer_ &&
            target.NativeHandle()) {
            ++subtreesKept_;
            return;
        }
        previousTarget = renderer_.Target();
        previousClip = renderer_.Clip();
        if (!renderer_.SetTarget(&target)) return;
        renderer_.Clear({0, 0, 0, 0});
        ++subtreesDrawn_;
    } else {
        Mix(reinterpret_cast<std::uintptr_t>(&target));
        outerSignature = signature_;
        outerCacheable = cacheable_;
        // Starting the sum afresh makes the key depend on this texture's content alone, not on
        // what was drawn before it in the frame.
        signature_ = 1469598103934665603ull;
        cacheable_ = true;
        // A new epoch changes the key of each texture, so pictures kept from before it are
        // redrawn.
        Mix(keptEpoch_);
        Mix(reinterpret_cast<std::uintptr_t>(&target));
        Mix(static_cast<std::uint64_t>(target.Width()) << 32 | static_cast<std::uint32_t>(target.Height()));
        for (float f : {worldRect.x, worldRect.y, worldRect.width, worldRect.height}) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            Mix(bits);
        }
        Mix(includeSelf);
    }
    const DrawView previousView = view_;
    const DrawState saved = state_;
    GameObject* previousInto = drawingInto_;
    view_ = DrawView::Target(worldRect, target.Width(), target.Height());
    drawingInto_ = &object;
    // The subtree starts from a default state, so the alpha and clip around the drawer do not end
    // up in the texture.
    WalkDraw(object, DrawState{}, includeSelf);
    drawingInto_ = previousInto;
    view_ = previousView;
    state_ = saved;
    if (real) {
        renderer_.SetTarget(previousTarget);
        renderer_.SetClip(previousClip);
        // Stored only once the drawing is done. A key of 0 never passes the test above, so such a
        // texture is redrawn next time.
        target.SetContentKey(key);
    } else {
        const std::uint64_t content = signature_;
        const bool known = cacheable_;
        signature_ = outerSignature;
        cacheable_ = outerCacheable && known;
        // The texture's sum joins the outer one, so a change inside it also counts as a change of
        // the frame.
        Mix(content);
        // A texture drawn twice in one frame shows only the last drawing: never kept.
        bool twice = false;
        for (auto& [t, k] : planned_)
            if (t == &target) {
                k = 0;
                twice = true;
            }
        if (!twice) planned_.emplace_back(&target, known ? content : 0);
    }
}

// Returns false when the last frame still stands and nothing was drawn.
bool CanvasRenderer::Draw(Renderer& renderer) {
    const DrawView view = DrawView::Screen();
    const auto layers = Layers(view);
    DrawContext dry(renderer, view);
    dry.dry_ = true;
    dry.keptEpoch_ = keptEpoch_;
    for (const auto& [layer, state] : layers) dry.WalkDraw(*layer, state, true);
    const bool sameSize = renderer.ScreenWidth() == lastWidth_ && renderer.ScreenHeight() == lastHeight_;
    if (renderer.KeepsFrame() && dry.cacheable_ && sameSize && dry.signature_ == lastSignature_) return false;
    // 0 stands for a frame that could not be summed up, so a later one is not taken for its
    // repeat.
    lastSignature_ = dry.cacheable_ ? dry.signature_ : 0;
    lastWidth_ = renderer.ScreenWidth();
    lastHeight_ = renderer.ScreenHeight();

    renderer.SetTarget(nullptr);
    renderer.Clear(clear_);
    DrawContext ctx(renderer, view);
    ctx.plan_ = &dry;
    // A modal layer fully shown: what lies under it comes from its kept picture.
    const bool keep = ModalBackdrop::KeptPictures() && dry.foundModal_ && !dry.modalInDrawer_ && dry.foundModalAlpha_ >= 0.999f &&
                      renderer.ScreenWidth() > 0 && renderer.ScreenHeight() > 0;
    if (keep) {
        if (!modalPicture_ || modalPicture_->Width() != renderer.ScreenWidth() || modalPicture_->Height() != renderer.ScreenHeight()) {
            modalPicture_ = Texture::RenderTarget(renderer.ScreenWidth(), renderer.ScreenHeight());
            modalPicture_->SetOpaque(true);
            // A new texture holds no picture yet, so the old signature must not vouch for it.
            modalSignature_ = 0;
        }
        const bool valid = modalSignature_ != 0 && modalSignature_ == dry.underSignature_ && modalFor_ == dry.foundModal_;
        ctx.modal_ = dry.foundModal_;
        ctx.picture_ = modalPicture_.get();
        for (const GameObject* o = ctx.modal_; o; o = o->Parent()) ctx.modalPath_.push_back(o);
        if (valid) {
            ctx.under_ = DrawContext::Under::Copy;
        } else if (renderer.SetTarget(modalPicture_.get())) {
            // Recording begins with the picture as the target, cleared like the screen; ModalEnter
            // switches back at the layer.
            renderer.Clear(clear_);
            ctx.under_ = DrawContext::Under::Record;
        }
    }
    // A frame drawn without the picture forgets its layer, so the next use records it anew.
    if (ctx.under_ == DrawContext::Under::Draw) modalFor_ = nullptr;
    for (const auto& [layer, state] : layers) ctx.WalkDraw(*layer, state, true);
    if (ctx.under_ == DrawContext::Under::Record) {
        if (renderer.Target()) renderer.SetTarget(nullptr);  // the layer was never reached
        // If the layer was not reached or the frame could not be summed up, 0 forces another
        // recording next time.
        modalSignature_ = ctx.modalReached_ && dry.cacheable_ ? dry.underSignature_ : 0;
        modalFor_ = dry.foundModal_;
    }
    // Lifts the clip left by the last Submit, so it does not carry over into later drawing.
    renderer.SetClip(std::nullopt);
    subtreesDrawn_ = ctx.subtreesDrawn_;
    subtreesKept_ = ctx.subtreesKept_;
    return true;
}

}  // namespace engine
