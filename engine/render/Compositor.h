#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

class Camera;
class Texture;

// Where a renderer draws when composited: world-space triangles mapped through one camera into
// an RGBA8 buffer, clipped to the camera's viewport. Made by the compositor for each camera.
class CompositeCanvas {
 public:
  struct Vertex {
    Vec3 world;
    Vec2 uv;
    Color color = Color::White();
  };

  CompositeCanvas(const Camera& camera, uint8_t* pixels, int width, int height);
  // A screen-space canvas: world x and y are screen pixels, scaled by `pixelsPerUnit` (the
  // buffer's size over the screen's), clipped to `clip` (buffer pixels; the whole buffer when
  // empty).
  CompositeCanvas(uint8_t* pixels, int width, int height, Vec2 pixelsPerUnit = Vec2(1.0f, 1.0f), Rect clip = {});

  // Colour = texture (point-sampled; white without a readable one) × vertex colour × tint,
  // blended by alpha over what is there.
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, Color tint);
  // Corners in order round the quad.
  void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Texture* texture, Color tint);
  // An 8-bit coverage mask (rows top to bottom) of `color`, its top-left pixel at column `x`,
  // row `top` of the buffer (rows count up from the bottom), blended by coverage × alpha.
  void Coverage(int x, int top, int width, int height, const uint8_t* coverage, Color color);
  // Pixel position of a world point.
  Vec2 ToPixels(Vec3 world) const;
  // The drawn area, in buffer pixels.
  const Rect& PixelRect() const noexcept { return pixelRect_; }
  uint8_t* Pixels() const noexcept { return pixels_; }
  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }

 private:
  uint8_t* pixels_;
  int width_;
  int height_;
  Rect pixelRect_;
  Mat4 worldToLocal_;
  // pixel = origin + scale × local (x and y)
  Vec2 pixelOrigin_;
  Vec2 pixelScale_;
};

// The optional software compositor, off by default. When on, every camera that renders clears
// its viewport (solid-colour clears), and every orthographic one draws the renderers it sees (sprites
// tinted by colour and alpha, meshes with vertex colours, text with the glyphs of its font
// face) into the RGBA8 pixels of its target, which it gives CPU pixels, or of the screen
// buffer. Order: ascending sortOrder, ties in creation order (sorting-layer names carry no order
// headless). Layers other modules add (the UI's canvases) draw after a camera's renderers, and
// the screen layers after the last camera.
class Compositor {
 public:
  // Draws into a camera's canvas after its renderers.
  using CameraLayer = std::function<void(const Camera&, CompositeCanvas&)>;
  // Draws into the screen-space canvas after every camera.
  using ScreenLayer = std::function<void(CompositeCanvas&)>;

  static bool Enabled();
  static void SetEnabled(bool enabled);
  // The screen's pixels (the screen size), rows bottom to top; null while disabled.
  static Texture* Screen();
  // Renderers drawn by the last composited camera.
  static int LastDrawnCount();
  // Engine code: the camera pass calls it for each camera before the image chain.
  static void DrawCamera(const Camera& camera);
  // Engine code: the camera pass calls it after the last camera.
  static void DrawScreenLayers();
  // Engine modules add their layers once, when the program starts; they draw in the order added.
  static void AddLayer(CameraLayer afterRenderers, ScreenLayer overScreen);
  // Writes a texture's pixels as a PNG file; false, with an error, when it cannot.
  static bool WritePng(const Texture& texture, const std::string& path);
};

}  // namespace engine
