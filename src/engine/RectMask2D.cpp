#include "engine/RectMask2D.h"

#include "engine/CanvasRenderer.h"

namespace engine {

// A mask switched on or off changes what every graphic below it shows.
void RectMask2D::OnEnable() { CanvasRenderer::Instance().Invalidate(); }
void RectMask2D::OnDisable() { CanvasRenderer::Instance().Invalidate(); }

}  // namespace engine
