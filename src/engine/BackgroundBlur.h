#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Graphic.h"

namespace engine {

class Texture;
struct Bitmap;

// A panel background showing a blurred copy of what lies behind it, tinted by its colour, with
// rounded corners. The copy is taken from the pixels drawn so far in the frame, scaled down,
// box-blurred and scaled back up in software with the tint baked in, so a still background costs
// one plain copy per frame.
//
// All blurred backgrounds share one refresh rate, the most blur updates a second: 30 for moving
// content, 0 to keep the last picture (a background that appears with no picture yet takes one
// first). RequestRefresh takes one new picture on the next frame whatever the rate, in every
// background whose view behind changed since its last picture; the others keep theirs.
class BackgroundBlur : public Graphic {
public:
    static float MaxUpdatesPerSecond();
    static void SetMaxUpdatesPerSecond(float rate);
    static void RequestRefresh();
    // This background alone takes a new picture on the next frame (it moved to where another lies behind).
    void Retake() { retake_ = true; }

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // How many screen pixels make one pixel of the blurred copy (2 to 16).
    int Downscale() const { return downscale_; }
    void SetDownscale(int factor);
    // Box blur radius in pixels of the scaled-down copy (three passes approximate a Gaussian).
    int BlurRadius() const { return blurRadius_; }
    void SetBlurRadius(int radius);

    // How many pictures this background has taken.
    int Refreshes() const { return refreshes_; }
    Texture* Picture() const { return picture_.get(); }

    void Draw(DrawContext& context) override;
    Texture* MainTexture() const override;
    void PopulateMesh(Mesh& mesh, float pixelsPerUnit) override;

    // The blur itself, exposed for tests and the benchmark: `source` cropped to the pixel rect,
    // scaled down by `downscale` and box-blurred `passes` times with `radius`.
    static Bitmap BlurRegion(const Bitmap& source, int x, int y, int width, int height, int downscale, int radius, int passes = 3);

private:
    bool Due() const;
    void Refresh(DrawContext& context);

    float radius_ = 24.0f;
    int downscale_ = 6;
    int blurRadius_ = 4;
    std::shared_ptr<Texture> picture_;
    double lastRefresh_ = -1e9;
    std::uint64_t behindKey_ = 0, refreshedKey_ = 0;
    bool behindChanged_ = true;  // until a dry pass has looked
    std::uint64_t seenRequest_ = 0;
    int refreshes_ = 0;
    std::vector<Vertex> pixels_, rimPixels_;
    Mesh mesh_, rim_;
    std::uint64_t builtTransform_ = ~0ull;
    DrawView builtView_;
    float builtAlpha_ = -1;
    Color builtColor_;
    Color tinted_{-1, -1, -1, -1};
    Rect pictureRect_;  // the panel's own rect when its picture was taken
    bool meshStale_ = true;
    bool retake_ = false;
};

}  // namespace engine
