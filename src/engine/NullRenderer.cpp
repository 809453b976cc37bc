/*
 * Implements the drawing interface by copying each mesh into a list. Clearing the screen starts a
 * new list and zeroes the statistics, while clearing a texture target leaves both alone, so
 * off-screen and on-screen meshes of a frame stay together in draw order.
 */
#include "engine/NullRenderer.h"

namespace engine {

NullRenderer::NullRenderer(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void NullRenderer::Resize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

int NullRenderer::Width() const { return target_ ? target_->Width() : screenWidth_; }
int NullRenderer::Height() const { return target_ ? target_->Height() : screenHeight_; }

void NullRenderer::Clear(Rgba8) {
    clip_.reset();
    if (!target_) {
        frame_.clear();
        stats_ = {};
    }
}

void NullRenderer::DrawMesh(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) {
    if (vertices.empty()) return;
    DrawnMesh m;
    m.texture = texture;
    m.target = target_;
    m.clip = clip_;
    if (indices.empty()) {
        m.vertices.assign(vertices.begin(), vertices.end());
    } else {
        m.vertices.reserve(indices.size());
        for (int i : indices) {
            // An index outside the vertices is skipped on its own; the rest of the mesh is still
            // recorded.
            if (i >= 0 && static_cast<std::size_t>(i) < vertices.size()) m.vertices.push_back(vertices[i]);
        }
    }
    ++stats_.meshes;
    stats_.triangles += static_cast<int>(m.vertices.size() / 3);
    frame_.push_back(std::move(m));
}

bool NullRenderer::SetTarget(Texture* target) {
    // A refused texture leaves the current target and clip as they were.
    if (target && !target->IsRenderTarget()) return false;
    target_ = target;
    clip_.reset();
    return true;
}

}  // namespace engine
