#pragma once
#include <span>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Math.h"

namespace engine {

// Mesh builders for the interface's shapes, as pure functions that append to a Mesh in local
// units (y up). Edges are anti-aliased with a feathered outer strip of vertices of alpha 0,
// `feather` units wide (0 = hard edge); the nominal edge runs through the middle of the strip.
// Colours are per vertex, so a linear gradient applied afterwards is exact on any of them.
namespace Shapes {

// The corner radius actually used: at least 0, at most half the shorter side.
float ClampRadius(const Rect& rect, float radius);

// Points per quarter corner for a radius (more for larger corners, at least 2 when rounded).
int CornerSegments(float radius, float pixelsPerUnit = 1.0f);

// A filled rounded rectangle.
void AddRoundedRect(Mesh& mesh, const Rect& rect, float radius, Color color, float feather = 1.0f,
                    float pixelsPerUnit = 1.0f);

// A rounded frame `thickness` wide along the inside of `rect`; the inner corners keep the
// curvature (radius - thickness, at least 0). A thickness of half the shorter side or more fills.
void AddRoundedRing(Mesh& mesh, const Rect& rect, float radius, float thickness, Color color, float feather = 1.0f,
                    float pixelsPerUnit = 1.0f);

// A rounded rectangle showing a texture: uvMin is the texture coordinate at the rect's lower-left
// corner, uvMax at its upper-right (the Mesh::AddQuad convention), interpolated linearly.
void AddRoundedTexturedQuad(Mesh& mesh, const Rect& rect, float radius, Color tint, Vector2 uvMin = {0, 1},
                            Vector2 uvMax = {1, 0}, float feather = 1.0f, float pixelsPerUnit = 1.0f);

// The same picture as AddRoundedTexturedQuad, split in two: `quads` gets the large middle as
// plain axis-aligned quads (which a renderer can copy as rectangles, far cheaper than textured
// triangles in software), `rim` the rounded corners and the feathered edge.
void AddRoundedTexturedQuadSplit(Mesh& quads, Mesh& rim, const Rect& rect, float radius, Color tint, Vector2 uvMin = {0, 1},
                                 Vector2 uvMax = {1, 0}, float feather = 1.0f, float pixelsPerUnit = 1.0f);

// Multiplies every vertex colour (from index `firstVertex` on) by a two-colour linear gradient
// across `bounds`: `from` where the direction enters the rect, `to` where it leaves. The angle is
// in degrees, counter-clockwise: 0 runs left to right, 90 bottom to top.
void ApplyLinearGradient(Mesh& mesh, const Rect& bounds, Color from, Color to, float angleDegrees, std::size_t firstVertex = 0);
// The gradient's colour at a point (what ApplyLinearGradient multiplies by).
Color GradientAt(const Rect& bounds, Color from, Color to, float angleDegrees, Vector2 point);

// A line through the points, `width` wide, with mitred joins (the miter capped at four times the
// half width at very sharp turns) and feathered sides. Fewer than two distinct points draw nothing.
void AddPolyline(Mesh& mesh, std::span<const Vector2> points, float width, Color color, float feather = 1.0f);

// A point on the cubic Bezier segment p0..p3 at t in 0..1.
Vector2 CubicBezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t);
// A smooth curve through every point: cubic Bezier segments whose handles follow the neighbours
// (Catmull-Rom), sampled `samplesPerSegment` times each. Handles are kept within each segment's
// vertical range, so the curve never overshoots between two equal values (charts).
std::vector<Vector2> SmoothCurve(std::span<const Vector2> points, int samplesPerSegment = 12);
void AddCurve(Mesh& mesh, std::span<const Vector2> points, float width, Color color, float feather = 1.0f,
              int samplesPerSegment = 12);

// Puts the first `quadVertices` vertices (plain quads) on whole pixels, and every later vertex that
// lay on one of their edges with them, so the quads and the rest still meet without a hairline.
void SnapLeadingQuads(std::vector<Vertex>& pixels, std::size_t quadVertices);

// Turns a mesh in an object's local units into output pixels (for components that draw meshes
// of their own), multiplying every alpha by `alpha`.
void ToPixels(const Mesh& mesh, const Matrix2D& localToWorld, const DrawView& view, float alpha, std::vector<Vertex>& out);

}  // namespace Shapes

}  // namespace engine
