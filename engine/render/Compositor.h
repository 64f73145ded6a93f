#pragma once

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

  // Colour = texture (point-sampled; white without a readable one) × vertex colour × tint,
  // blended by alpha over what is there.
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, Color tint);
  // Corners in order round the quad.
  void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Texture* texture, Color tint);
  // Pixel position of a world point.
  Vec2 ToPixels(Vec3 world) const;

 private:
  uint8_t* pixels_;
  int width_;
  int height_;
  Rect pixelRect_;
  Mat4 worldToLocal_;
  float halfWidth_;
  float halfHeight_;
};

// The optional software compositor, off by default. When on, every orthographic camera that
// renders clears its viewport (solid-colour clears) and draws the renderers it sees (sprites
// tinted by colour and alpha, meshes with vertex colours, text glyph boxes) into the RGBA8
// pixels of its target, which it gives CPU pixels, or of the screen buffer. Order: ascending
// sortOrder, ties in creation order (sorting-layer names carry no order headless).
class Compositor {
 public:
  static bool Enabled();
  static void SetEnabled(bool enabled);
  // The screen's pixels (the screen size), rows bottom to top; null while disabled.
  static Texture* Screen();
  // Renderers drawn by the last composited camera.
  static int LastDrawnCount();
  // Engine code: the camera pass calls it for each camera before the image chain.
  static void DrawCamera(const Camera& camera);
  // Writes a texture's pixels as a PNG file; false, with an error, when it cannot.
  static bool WritePng(const Texture& texture, const std::string& path);
};

}  // namespace engine
