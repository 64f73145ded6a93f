#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Texture.h"

namespace engine {

class Material;

// What the last blit into a target was, for tests and the compositor.
struct BlitRecord {
  Ref<Texture> source;
  Ref<Material> material;
  int pass = -1;
  Vec2 scale{1.0f, 1.0f};
  Vec2 offset;
  bool copiedPixels = false;
};

// One corner of an immediate quad: position normalised to the target (0..1 on x and y from
// the bottom left; z is depth and ignored headless) and two sets of texture coordinates.
struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Vec2 uv2;
};

struct ImmediateQuad {
  QuadVertex corners[4];  // in drawing order round the quad
};

// A texture the GPU renders into. Not resident until Create(): the native handle is 0 before
// Create and after Release or destruction. With `cpuPixels` set before Create it keeps an RGBA8
// buffer, so blits between buffered sides copy real pixels (the compositor draws into it).
class RenderTarget final : public Texture {
 public:
  // Depth bits are 0, 16, 24 or 32; anything else is logged and taken as 0.
  RenderTarget(int width, int height, int depthBits = 0, TextureFormat format = TextureFormat::ARGB32);
  ~RenderTarget() override;
  static std::shared_ptr<RenderTarget> Make(int width, int height, int depthBits = 0,
                                            TextureFormat format = TextureFormat::ARGB32, std::string name = {});

  int DepthBits() const noexcept { return depthBits_; }
  bool cpuPixels = false;

  // False, with an error, for an empty size.
  bool Create();
  bool IsCreated() const noexcept { return created_; }
  void Release() override;
  // Keeps an RGBA8 buffer from now on (the compositor draws into it); allocates it at once
  // when created.
  void KeepCpuPixels();

  // The target draws go to; null is the screen. Holds no ownership.
  static RenderTarget* Active();
  static void SetActive(RenderTarget* target);

  // A temporary target from the pool (a given-back one of the same size, depth and format
  // when there is one), created. Give it back when done; the pool is emptied at engine start.
  static std::shared_ptr<RenderTarget> Borrow(int width, int height, int depthBits = 0,
                                              TextureFormat format = TextureFormat::ARGB32);
  static void GiveBack(const std::shared_ptr<RenderTarget>& target);
  static int PooledCount();

  // Copies src into dst (null dst: the screen), resampling bilinearly when sizes differ.
  // dst is created when needed and becomes the active target. The material variant records
  // the material and pass; headless, a material blit copies like a plain one.
  static void Blit(const Texture* source, RenderTarget* destination);
  static void Blit(const Texture* source, RenderTarget* destination, Material& material, int pass = -1);
  // Reads source at uv * scale + offset: crops and resamples.
  static void Blit(const Texture* source, RenderTarget* destination, Vec2 scale, Vec2 offset);

  // Copies src into dst converting to dst's format, resampling bilinearly when sizes differ.
  // False, with an error, when src has no readable pixels, dst holds no pixels (compressed or
  // no longer readable), or either side is missing or empty.
  static bool ConvertInto(const Texture* source, Texture* destination);

  // Draws quads into the active target (nothing is drawn into the screen headless) with the
  // material's "_MainTex" (white without one) tinted by its "_Color" where the shader has one;
  // the first texture coordinates sample the texture. Returns the number of quads drawn.
  static int DrawQuads(const Material& material, int pass, std::span<const ImmediateQuad> quads);
  int QuadCount() const noexcept { return quads_; }
  // The pass of the last immediate quads drawn into this target; -1 before any.
  int LastQuadPass() const noexcept { return lastQuadPass_; }

  int BlitCount() const noexcept { return blits_; }
  const std::optional<BlitRecord>& LastBlit() const noexcept { return lastBlit_; }

 private:
  static void DoBlit(const Texture* source, RenderTarget* destination, Material* material, int pass, Vec2 scale,
                     Vec2 offset);

  int depthBits_ = 0;
  bool created_ = false;
  bool borrowed_ = false;
  int blits_ = 0;
  int quads_ = 0;
  int lastQuadPass_ = -1;
  std::optional<BlitRecord> lastBlit_;
};

}  // namespace engine
