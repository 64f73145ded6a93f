/*
 * Turns two world-space corners into the label's local space on every late frame and writes them
 * to the label's renderer and each registered part. One property block is reused for all of them.
 */
#include "ui/localisation/TextClipRect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"

REFLECT_TYPE(TextClipRect, engine::Component) {
  REFLECT_FIELD(relativeTo);
  REFLECT_FIELD(min);
  REFLECT_FIELD(max);
  REFLECT_FIELD_NOSAVE(renderer);
  REFLECT_FIELD_NOSAVE(subMeshes);
}

void TextClipRect::AddSubMesh(engine::Renderer& part) {
  // Registering a part twice keeps one entry, so a single RemoveSubMesh is enough.
  const engine::Ref<engine::Renderer> ref(&part);
  if (std::find(subMeshes.begin(), subMeshes.end(), ref) == subMeshes.end()) subMeshes.push_back(ref);
}

void TextClipRect::RemoveSubMesh(engine::Renderer& part) {
  const engine::Ref<engine::Renderer> ref(&part);
  subMeshes.erase(std::remove(subMeshes.begin(), subMeshes.end(), ref), subMeshes.end());
}

void TextClipRect::OnEnable() {
  if (!block_) block_.emplace();
  renderer = engine::Ref<engine::Renderer>(Object().Get<engine::Renderer>());
}

void TextClipRect::OnLateFrame() {
  const engine::Transform* origin = relativeTo.Get();
  const engine::Vec3 at = (origin != nullptr ? *origin : Transform()).Position();
  // With the origin at x = 10, min.x = -2 and max.x = 3, the world edges are 8 and 13; an
  // unrotated, unscaled label at x = 4 gets 4 and 9.
  const engine::Vec3 low = Transform().PointToLocal(at + Extensions::ToVector3(min, 0.0f));
  const engine::Vec3 high = Transform().PointToLocal(at + Extensions::ToVector3(max, 0.0f));
  const engine::Vec4 rect{low.x, low.y, high.x, high.y};
  if (engine::Renderer* own = renderer.Get()) Apply(*own, rect);
  for (const auto& part : subMeshes) {
    if (engine::Renderer* sub = part.Get()) Apply(*sub, rect);
  }
}

void TextClipRect::Apply(engine::Renderer& target, engine::Vec4 rect) {
  if (!block_) block_.emplace();
  // The block still holds the previous renderer's values, so it is emptied and then filled from
  // this target before the rectangle is set.
  block_->Clear();
  target.GetOverrides(*block_);
  block_->SetVector(ClipRectProperty, rect);
  target.SetOverrides(*block_);
}
