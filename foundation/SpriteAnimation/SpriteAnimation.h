#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"

// A clip library: an asset holding clips by position, with a name index built once on first
// use. Clip data files load through engine::Assets (see SpriteAnimation.cpp for the format).
// Pointers handed out stay valid while the library lives and `clips` is not resized; the
// index is built from `clips` once, so fill the array before the first lookup.
class SpriteAnimation : public engine::Object {
 public:
  std::vector<SpriteAnimationClip> clips;

  // Null when no clip has that name; the first of equal names wins.
  SpriteAnimationClip* GetClipByName(std::string_view clipName);
  // -1 when no clip has that name.
  int GetClipIdByName(std::string_view clipName);
  // Position of that very clip in the array; -1 when it is not one of this library's.
  int GetClipIdByClip(const SpriteAnimationClip* clip) const;
  // Null for a position outside the array or an empty clip.
  SpriteAnimationClip* GetClipById(int id);
  // The first non-empty clip whose first frame has a collection and a sprite id other than -1.
  SpriteAnimationClip* FirstValidClip();

  // Builds the name index unless it is built.
  void ValidateLookup();
  bool IsLookupBuilt() const noexcept { return lookupBuilt_; }

 private:
  std::unordered_map<std::string, int> lookup_;
  bool lookupBuilt_ = false;
};
