/*
 * Manages the life of render targets and the blits into them. A target starts without a native
 * handle; Create gives it one and sets up its pixels, and Release takes it back to the uncreated
 * state. Borrow and GiveBack pass targets through a shared pool. Each Blit form goes through
 * DoBlit, which makes the destination active, creates it if needed and records what was asked.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height, int depthBits, TextureFormat format)
    : Texture(width, height, format, false, false) {
  // A handle taken by the base constructor is dropped here, so the target cannot be found by one
  // before Create.
  render_detail::ForgetNativeHandle(handle_);
  handle_ = 0;  // not resident until Create
  if (depthBits != 0 && depthBits != 16 && depthBits != 24 && depthBits != 32) {
    Log::Error(engine::Format("RenderTarget: depth of {0} bits is not 0, 16, 24 or 32; using 0", depthBits));
    depthBits = 0;
  }
  depthBits_ = depthBits;
}

RenderTarget::~RenderTarget() {
  auto& state = render_detail::State();
  // The state must not go on naming a target that is being destroyed.
  if (state.activeTarget == this) state.activeTarget.Reset();
}

std::shared_ptr<RenderTarget> RenderTarget::Make(int width, int height, int depthBits, TextureFormat format,
                                                 std::string targetName) {
  auto target = std::make_shared<RenderTarget>(width, height, depthBits, format);
  target->name = std::move(targetName);
  return target;
}

bool RenderTarget::Create() {
  // A second call keeps the existing handle and pixels.
  if (created_) return true;
  if (width_ <= 0 || height_ <= 0) {
    Log::Error(engine::Format("RenderTarget '{0}': cannot create a target of {1}x{2}", name, width_, height_));
    return false;
  }
  created_ = true;
  handle_ = render_detail::NextNativeHandle(*this);
  // cpuPixels is read at this moment; setting it on a created target has no effect here, which is
  // what KeepCpuPixels is for.
  readable_ = cpuPixels;
  AllocatePixels();
  return true;
}

// Also stops being the active target. A later Create takes a new handle, since the counter only
// goes up.
void RenderTarget::Release() {
  created_ = false;
  readable_ = false;
  Texture::Release();
  auto& state = render_detail::State();
  if (state.activeTarget == this) state.activeTarget.Reset();
}

RenderTarget* RenderTarget::Active() { return render_detail::State().activeTarget.Get(); }

void RenderTarget::SetActive(RenderTarget* target) { render_detail::State().activeTarget = Ref<RenderTarget>(target); }

std::shared_ptr<RenderTarget> RenderTarget::Borrow(int width, int height, int depthBits, TextureFormat format) {
  auto& pool = render_detail::State().borrowPool;
  // All four properties must match exactly; a larger pooled target is not used for a smaller
  // request. A reused target is not cleared, so it can still hold its previous user's picture.
  auto it = std::find_if(pool.begin(), pool.end(), [&](const std::shared_ptr<RenderTarget>& t) {
    return t->width_ == width && t->height_ == height && t->depthBits_ == depthBits && t->format_ == format;
  });
  if (it != pool.end()) {
    // Copied before the erase, which destroys the pool's own pointer and invalidates the iterator.
    std::shared_ptr<RenderTarget> found = *it;
    pool.erase(it);
    found->borrowed_ = true;
    return found;
  }
  auto target = Make(width, height, depthBits, format, "Borrowed");
  if (!target->Create()) return nullptr;
  target->borrowed_ = true;
  return target;
}

void RenderTarget::GiveBack(const std::shared_ptr<RenderTarget>& target) {
  if (!target) return;
  // The flag also catches a second give-back, which would put one target in the pool twice and let
  // two borrowers share it.
  if (!target->borrowed_) {
    Log::Warning(engine::Format("RenderTarget '{0}': given back but was not borrowed", target->name));
    return;
  }
  target->borrowed_ = false;
  render_detail::State().borrowPool.push_back(target);
}

int RenderTarget::PooledCount() { return int(render_detail::State().borrowPool.size()); }

void RenderTarget::Blit(const Texture* source, RenderTarget* destination) {
  DoBlit(source, destination, nullptr, -1, {1.0f, 1.0f}, {});
}

void RenderTarget::Blit(const Texture* source, RenderTarget* destination, Material& material, int pass) {
  DoBlit(source, destination, &material, pass, {1.0f, 1.0f}, {});
}

void RenderTarget::Blit(const Texture* source, RenderTarget* destination, Vec2 scale, Vec2 offset) {
  DoBlit(source, destination, nullptr, -1, scale, offset);
}

void RenderTarget::DoBlit(const Texture* source, RenderTarget* destination, Material* material, int pass, Vec2 scale,
                          Vec2 offset) {
  // The destination stays active after the blit, and null makes the screen active.
  SetActive(destination);
  if (destination == nullptr) {  // the screen: the compositor's business
    ++render_detail::State().screenBlits;
    return;
  }
  if (!destination->created_ && !destination->Create()) return;
  BlitRecord record;
  record.source = Ref<Texture>(const_cast<Texture*>(source));
  record.material = Ref<Material>(material);
  record.pass = pass;
  record.scale = scale;
  record.offset = offset;
  // When one of these conditions fails, the blit is still counted and recorded, just without
  // copied pixels. The material does not change the copy; it is only noted in the record.
  if (source != nullptr && source != destination && source->HasPixels() && destination->HasPixels() &&
      !IsCompressed(source->Format())) {
    const bool sameSize = source->Width() == destination->Width() && source->Height() == destination->Height();
    if (sameSize && scale == Vec2(1.0f, 1.0f) && offset == Vec2()) {
      destination->pixels_ = source->PixelData();
    } else {
      const int w = destination->width_;
      const int h = destination->height_;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          // Scale applies before offset: at width 4, x 1 with scale 0.5 and offset 0.25 gives
          // 0.375 * 0.5 + 0.25 = 0.4375.
          const float u = (float(x) + 0.5f) / float(w) * scale.x + offset.x;
          const float v = (float(y) + 0.5f) / float(h) * scale.y + offset.y;
          const Color32 c = Color32::FromColor(source->SampleBilinear(u, v).value_or(Color()));
          uint8_t* p = &destination->pixels_[(size_t(y) * size_t(w) + size_t(x)) * 4u];
          p[0] = c.r;
          p[1] = c.g;
          p[2] = c.b;
          p[3] = c.a;
        }
      }
    }
    record.copiedPixels = true;
  }
  ++destination->blits_;
  destination->lastBlit_ = std::move(record);
}

}  // namespace engine
