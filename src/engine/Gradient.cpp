/*
 * Draws an object's graphics tinted by a linear gradient, then passes its children on to the
 * context. For an enabled graphic it keeps a tinted mesh in local units and the pixel vertices
 * made from it, so a move or a fade redoes only the second. The setters count up settings_, which
 * makes the cached meshes stale at their next draw.
 */
#include "engine/Gradient.h"

#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Shapes.h"

namespace engine {

void Gradient::SetColors(Color from, Color to) {
    from_ = from;
    to_ = to;
    ++settings_;
}

void Gradient::SetAngle(float degrees) {
    angle_ = degrees;
    ++settings_;
}

void Gradient::DrawSubtree(DrawContext& context, GameObject& object) {
    const float alpha = context.State().alpha;
    const RectTransform& rt = object.Transform();
    const auto graphics = object.GetComponents<Graphic>();
    // Slots match graphics by position; a graphic that shifts to another slot fails the pointer
    // test below and is rebuilt.
    cache_.resize(graphics.size());
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        Graphic* graphic = graphics[i];
        if (!graphic->IsActiveAndEnabled()) continue;
        Cached& c = cache_[i];
        // Graphic::SetColor leaves DrawVersion unchanged until Graphic::Draw runs, so the colour
        // is compared on its own.
        const bool meshStale = c.graphic != graphic || c.drawVersion != graphic->DrawVersion() || c.settings != settings_ ||
                               !(c.color == graphic->GetColor()) || !(c.view == context.View());
        if (meshStale) {
            c.mesh.Clear();
            graphic->PopulateMesh(c.mesh, std::abs(context.View().PixelsPerUnit()));
            Shapes::ApplyLinearGradient(c.mesh, rt.GetRect(), from_, to_, angle_);
            ++rebuilds_;
        }
        if (meshStale || c.transformVersion != rt.Version() || c.alpha != alpha) {
            Shapes::ToPixels(c.mesh, rt.LocalToWorldMatrix(), context.View(), alpha, c.pixels);
        }
        c.graphic = graphic;
        c.drawVersion = graphic->DrawVersion();
        c.settings = settings_;
        c.color = graphic->GetColor();
        c.view = context.View();
        c.transformVersion = rt.Version();
        c.alpha = alpha;
        if (alpha > 0.0f && !c.pixels.empty()) context.Submit(c.pixels, c.mesh.indices, graphic->MainTexture());
    }
    context.DrawChildren(object);
}

}  // namespace engine
