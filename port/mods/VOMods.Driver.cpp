/*
 * Drives the skin mods: Tick decides when to rescan, RebuildWant turns the enabled mods' PNG files
 * into the `want` table, and the apply and atlas passes then use that table. Every key leads to a
 * chain of sheets, the winning one first and the ones it replaced behind it through `before`.
 * Textures carry over from one rebuild to the next and are released once no chain refers to them.
 * When mods are switched off, RestoreAll puts the recorded originals back. The remaining functions
 * load PNGs, copy textures, search transforms and create sprites.
 */
#include "port/mods/VOMods.h"

#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "foundation/TypeNameText.h"

namespace {

// Unscaled seconds between rescans.
constexpr float RescanInterval = 2.0f;

// A sheet texture is alive until it is destroyed (released); the table owns it.
bool Alive(const std::shared_ptr<engine::Texture>& tex) { return tex && tex->NativeHandle() != 0; }

}  // namespace

void VOMods::Tick(bool enabled, bool debugLog, int32_t selfTestN) {
  // The handler is added only once. It clears the wait, so the first enabled Tick after a scene
  // load scans at once.
  if (!sceneHooked) {
    sceneHooked = true;
    engine::Scenes::loaded.Add([](engine::Scene&, engine::LoadMode) { nextScan = 0.0f; });
  }

  // Acts on a change of the number, even while mods are disabled: going from 1 to 2 generates the
  // skin again, repeating 2 does nothing.
  if (selfTestN != lastSelfTestN) {
    lastSelfTestN = selfTestN;
    if (selfTestN >= 1) GenerateSelfTestSkin();
  }

  if (!enabled) {
    if (SomethingApplied()) RestoreAll();
    return;
  }

  const float now = engine::Time::UnscaledNow();
  if (now < nextScan && !dirty) return;
  // Set before the work starts, so a pass that throws is not repeated on the very next tick.
  nextScan = now + RescanInterval;

  try {
    if (dirty) RebuildWant(debugLog);
    if (!want.empty()) {
      Apply(debugLog);
      AtlasPass(false);
    }
  } catch (const std::exception& e) {
    engine::Log::Error("VOMODS tick err " + TypeNameText(typeid(e)) + ": " + e.what());
  }
}

// Has to name every store of originals that RestoreAll empties. A store missing here would not
// trigger a restore when mods are switched off.
bool VOMods::SomethingApplied() {
  return !orig.empty() || !atlasOrig.empty() || !origObj.empty() || !origLiquid.empty() || !invBak.empty() ||
         !fsmBak.empty() || orbFullSR.IsAlive() || charmOrig.has_value();
}

void VOMods::RestoreAll() {
  // `want` and its textures stay loaded for the next enabled rescan.
  RestoreAllAtlases();
  RestoreHudObjects();
  for (const auto& [material, texture] : orig) {
    try {
      if (material) material->SetMainTexture(texture);
    } catch (const std::exception&) {
      // One material that cannot be put back does not keep the others from it.
    }
  }
  // Emptied even if some materials failed, so SomethingApplied does not bring the same failures
  // back on each disabled tick.
  orig.clear();
}

void VOMods::RebuildWant(bool debugLog) {
  // Cleared first, because a dirty table bypasses the wait in Tick and a rebuild that throws would
  // otherwise run on every tick. The old table stays in use until the new one is complete.
  dirty = false;
  // What the last rebuild decoded is kept for a file that is wanted again.
  std::map<std::string, std::shared_ptr<engine::Texture>> decoded;
  for (const auto& [key, sheet] : want) {
    // Replaced sheets are collected too, since one of them may come to the front when a later mod
    // is switched off.
    for (const Sheet* s = sheet.get(); s != nullptr; s = s->before.get()) {
      if (Alive(s->tex)) decoded[s->file] = s->tex;
    }
  }
  std::map<std::string, std::shared_ptr<Sheet>> next;
  LoadRegistry();
  for (const ModEntry& entry : reg->entries) {
    if (entry.enabled != 1) continue;
    const std::optional<std::string> folder = ModFolder(entry.id);
    if (!folder || !engine::Files::FolderExists(*folder)) continue;
    for (const std::string& file : PngFiles(*folder)) {
      // A linked file may lie anywhere: only the folder's own files are sheets.
      const std::optional<engine::FileAttributes> attributes = engine::Files::Attributes(file);
      if (!attributes || attributes->link) continue;
      // The key ignores case and extension: "Hud.png" and "hud.PNG" both become "hud".
      const std::string key = engine::ToLowerInvariant(engine::Files::FileNameWithoutExtension(file));
      auto sheet = std::make_shared<Sheet>(Sheet{nullptr, entry.id, file});
      if (auto known = decoded.find(file); known != decoded.end()) {
        sheet->tex = known->second;
        sheet->tried = true;
      } else {
        // Decoded when a pass first asks for the key; the byte cap is checked here already.
        const engine::FileResult<uint64_t> length = engine::Files::Length(file);
        // Checked before the sheet enters the table, so a file of unacceptable size cannot
        // displace an earlier mod's sheet.
        if (!length || *length < uint64_t(MinPngBytes) || *length > uint64_t(MaxPngBytes)) continue;
      }
      // A later mod's sheet wins; the one it replaces stays behind it.
      std::shared_ptr<Sheet>& slot = next[key];
      // If two enabled mods both bring "hud.png", the slot ends up with the second mod's sheet and
      // its `before` holds the first. The old entry must be moved out before the slot is
      // overwritten.
      sheet->before = std::move(slot);
      slot = std::move(sheet);
    }
  }

  // Waits until every folder has been read, because any of them may still claim a decoded texture.
  for (const auto& [file, tex] : decoded) {
    if (!IsStillUsed(next, tex.get())) tex->Release();
  }
  want = std::move(next);
  // New sheets may name atlases the settled scan no longer looks at.
  atlasSettled = false;
  atlasQuiet = 0;

  if (debugLog) {
    std::string keys;
    for (const auto& [key, sheet] : want) {
      if (!keys.empty()) keys += ", ";
      keys += key;
    }
    engine::Log::Info(engine::Format("VOMODS want rebuilt: {0} sheets [{1}]", want.size(), keys));
  }
}

std::shared_ptr<engine::Texture> VOMods::LoadPng(const std::string& path) {
  try {
    // The length first, so that a huge file is never read into memory only to be refused.
    const engine::FileResult<uint64_t> length = engine::Files::Length(path);
    if (!length) throw std::runtime_error(length.status.message);
    if (*length < uint64_t(MinPngBytes) || *length > uint64_t(MaxPngBytes)) return nullptr;
    const engine::FileResult<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) throw std::runtime_error(bytes.status.message);
    const auto size = int64_t(bytes->size());
    // Checked again on the bytes actually read, since the file can change between the two calls.
    if (size < MinPngBytes || size > MaxPngBytes) return nullptr;

    auto tex = engine::Texture::Create(2, 2, engine::TextureFormat::RGBA32, false);
    tex->wrapMode = engine::WrapMode::Clamp;
    tex->filterMode = engine::FilterMode::Bilinear;
    // The prefix keeps the sheets themselves out of the atlas pass.
    tex->name = "VOMODS_" + engine::Files::FileNameWithoutExtension(path);
    std::string refused;
    if (!tex->DecodePng(*bytes, &refused)) {
      tex->Release();
      return nullptr;
    }
    return tex;
  } catch (const std::exception& e) {
    engine::Log::Error("VOMODS png load err " + path + ": " + e.what());
    return nullptr;
  }
}

// Compares by identity and walks the whole chain, so a texture used only by a replaced sheet still
// counts.
bool VOMods::IsStillUsed(const std::map<std::string, std::shared_ptr<Sheet>>& sheets, const engine::Texture* tex) {
  if (tex == nullptr) return false;
  for (const auto& [key, sheet] : sheets) {
    for (const Sheet* s = sheet.get(); s != nullptr; s = s->before.get()) {
      if (s->tex.get() == tex) return true;
    }
  }
  return false;
}

// Draws the source into a temporary render target and reads the pixels back from there, so the
// source itself need not be readable by the CPU. The active target is shared state and is put back
// before the temporary one is returned.
std::shared_ptr<engine::Texture> VOMods::GpuReadableCopy(const engine::Texture& source) {
  const int w = source.Width();
  const int h = source.Height();
  std::shared_ptr<engine::RenderTarget> temp = engine::RenderTarget::Borrow(w, h, 0, engine::TextureFormat::ARGB32);
  if (temp) temp->KeepCpuPixels();
  engine::RenderTarget* previous = engine::RenderTarget::Active();
  engine::RenderTarget::Blit(&source, temp.get());
  engine::RenderTarget::SetActive(temp.get());
  auto copy = engine::Texture::Create(w, h, engine::TextureFormat::RGBA32, false);
  if (temp) (void)copy->CopyFromTarget(engine::Rect(0.0f, 0.0f, float(w), float(h)), 0, 0);
  copy->Upload(false);
  engine::RenderTarget::SetActive(previous);
  engine::RenderTarget::GiveBack(temp);
  copy->name = "VOMODS_bak_" + source.name;
  return copy;
}

// Depth first, testing a node before its children and starting with the root itself. Among equal
// names the first in child order wins.
engine::Transform* VOMods::FindChildDeep(engine::Transform* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  if (root->Object().name == name) return root;
  for (int i = 0; i < root->ChildCount(); ++i) {
    if (engine::Transform* found = FindChildDeep(root->Child(i), name)) return found;
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> VOMods::SheetSprite(const Sheet& sheet, const engine::Sprite* likeThis) {
  if (!Alive(sheet.tex)) return nullptr;
  // Taking over the model sprite's scale keeps the size per pixel: a sheet 200 pixels wide at 100
  // pixels per unit is 2 units wide. The pivot is the centre of the whole sheet.
  const float ppu = likeThis != nullptr ? likeThis->PixelsPerUnit() : 100.0f;
  const engine::Rect whole(0.0f, 0.0f, float(sheet.tex->Width()), float(sheet.tex->Height()));
  return OwnSpr(engine::Sprite::Create(sheet.tex, whole, {0.5f, 0.5f}, ppu));
}

std::shared_ptr<engine::Sprite> VOMods::OwnSpr(std::shared_ptr<engine::Sprite> sprite) {
  // The list holds its own reference, so the sprite outlives the caller's pointer for as long as
  // it is listed. A failed creation is passed on as null and not stored.
  if (sprite) ownedSprites.push_back(sprite);
  return sprite;
}
