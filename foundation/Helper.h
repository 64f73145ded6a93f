#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/physics/RayHit2D.h"
#include "engine/platform/FileStatus.h"

namespace engine {
class Object;
}

// General helpers of the game. The ray helper and the text builder reuse one shared buffer
// each: main thread only, and a caller finishes with the builder before the next call.
class Helper final {
 public:
  Helper() = delete;

  // Bit i set for each layer i of 0..31 whose collisions with `layer` the layer table allows.
  static int32_t GetCollidingLayerMaskForLayer(int layer);
  // 180 - angle when reflecting horizontally, then negated when reflecting vertically, then
  // folded by whole turns into -360..360.
  static float GetReflectedAngle(float angle, bool reflectHorizontal, bool reflectVertical);
  // Per component (x, y, z order): the minimum when both ends are equal, else one draw in
  // [min, max].
  static engine::Vec3 GetRandomVector3InRange(engine::Vec3 min, engine::Vec3 max);
  static engine::Vec2 GetRandomVector2InRange(engine::Vec2 min, engine::Vec2 max);

  // True when the ray meets a collider that is not a trigger among its nearest 10 hits;
  // `closestHit` is the nearest such hit (the earlier one on a tie), or the empty hit.
  static bool IsRayHittingNoTriggers(engine::Vec2 origin, engine::Vec2 direction, float length, int32_t layerMask,
                                     engine::RayHit2D& closestHit);
  static bool IsRayHittingNoTriggers(engine::Vec2 origin, engine::Vec2 direction, float length, int32_t layerMask);

  // File helpers. They act on any path: confine names from outside first. File-system
  // errors come back as the status.
  [[nodiscard]] static engine::FileResult<std::string> CombinePaths(std::optional<std::string_view> path1,
                                                                    std::optional<std::span<const std::string>> paths);
  static bool FileOrFolderExists(const std::string& path);
  [[nodiscard]] static engine::FileStatus DeleteFileOrFolder(const std::string& path);
  [[nodiscard]] static engine::FileStatus CopyFileOrFolder(const std::string& source, const std::string& destination);
  [[nodiscard]] static engine::FileStatus DeepCopy(const std::string& source, const std::string& target);
  // Moves a folder or a file; fails with AlreadyExists when the destination exists.
  [[nodiscard]] static engine::FileStatus MoveFileOrFolder(const std::string& source, const std::string& destination);

  // Every piece of the lower-cased filter (underscores read as blanks, split at each blank)
  // occurs in the lower-cased text; an empty filter matches everything.
  static bool CheckMatchingSearchFilter(std::string_view text, std::string_view filter);
  // None for a missing or empty text; else trimmed, lower case, without blanks.
  static std::optional<std::string> ParseSearchString(std::optional<std::string_view> text);

  // The one shared builder, cleared and holding `initial`.
  static std::string& GetTempStringBuilder();
  static std::string& GetTempStringBuilder(std::string_view initial);

  // Editing-tool hooks: nothing happens in the running game.
  static void RecordUndoChanges(engine::Object* object, std::string_view name) {
    (void)object;
    (void)name;
  }
  static void RegisterCreatedObjectUndo(engine::Object* object, std::string_view name) {
    (void)object;
    (void)name;
  }
  static void ApplyPrefabInstanceModifications(engine::Object* object) { (void)object; }
  static void SetAssetDirty(engine::Object* object) { (void)object; }

  static engine::Color SetAlpha(engine::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

  // Slider values run 0..1.2, where 1 is 0 dB.
  static float LinearToDecibel(float value);
  static float LinearToDecibelExponential(float value) { return LinearToDecibel(value); }
  static float DecibelToLinear(float decibels);
  static float DecibelToLinearExponential(float decibels) { return DecibelToLinear(decibels); }
  static float LinearToDecibelLog(float value);
  static float DecibelToLinearLog(float decibels);
};
