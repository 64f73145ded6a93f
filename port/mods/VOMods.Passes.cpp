/*
 * Brings sheets onto the game's graphics in two ways. Apply walks the sprite collections, finds a
 * sheet by lower-cased name or alias and points their materials at it, with the first texture of
 * each material kept in orig; after that it runs the object, icon and inventory passes. AtlasPass
 * overwrites the pixels of loaded textures whose name is a wanted key, once a copy is in
 * atlasOrig, and RestoreAllAtlases writes those copies back. Both passes can be called repeatedly
 * and skip what is already done.
 */
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "port/mods/VOMods.h"

namespace {

// Widths outside this range are never skinned in place.
constexpr int MinAtlasWidth = 64;
// Both bounds are included: widths 64 and 4096 are accepted, 63 and 4097 are not. The height is
// not tested.
constexpr int MaxAtlasWidth = 4096;
// Scans in a row with nothing left to do before the texture scan stops.
constexpr int32_t QuietScansToSettle = 7;

// The object can still be held while its native texture is gone, which shows as a handle of 0, so
// the pointer test alone is not enough.
bool VOModsPassesAlive(const std::shared_ptr<engine::Texture>& tex) { return tex && tex->NativeHandle() != 0; }
bool VOModsPassesAlive(const engine::Texture* tex) { return tex != nullptr && tex->NativeHandle() != 0; }

// Frees the native texture at once, even if other pointers still hold the object. Null and
// textures without a native handle are ignored.
void DestroyQuietly(const std::shared_ptr<engine::Texture>& tex) {
  try {
    if (VOModsPassesAlive(tex)) tex->Release();
  } catch (const std::exception&) {
    // A copy that cannot be freed changes nothing the player sees.
  }
}

}  // namespace

// Collection name to sheet key. The names here must be in lower case, since Apply lowers the
// collection's name before it looks: "HUD Cln" becomes "hud cln" and then "hud". A name without an
// entry is its own key.
const std::map<std::string, std::string> VOMods::COL_ALIAS = {
    {"hud cln", "hud"},
    {"ostrel hatchling cln", "hatchling"},
    {"dedidovidu cln", "zavir"},
    {"direvaruva cln", "weaver"},
    {"fluke spell cln", "fluke"},
    {"ostrel slug cln", "unn"},
    {"spell effects neutral", "voidspells"},
    {"spell effects 2", "wraiths"},
    {"ostrel dream cutscene cln", "dreamarrival"},
    {"charm blocker cln", "baldur"},
};

// Collections whose materials do not all share one sheet. The position in the list is the index of
// the material that takes it.
const std::map<std::string, std::vector<std::string>> VOMods::COL_PAGES = {
    {"ostrel", {"ostrel", "sprint"}},
};

// Returns 1 when the texture was changed and 0 otherwise, so that callers can add the results up.
int32_t VOMods::SwapOne(engine::Material* material, const std::shared_ptr<engine::Texture>& texture) {
  if (material == nullptr) return 0;
  std::shared_ptr<engine::Texture> current = material->MainTexture();
  // Must come before the save: a material that already shows the sheet would otherwise be
  // remembered with the skin as its original.
  if (current == texture) return 0;
  // Only the first swap is remembered, so the restore brings back the game's texture.
  orig.try_emplace(engine::Ref<engine::Material>(material), std::move(current));
  material->SetMainTexture(texture);
  return 1;
}

int32_t VOMods::SwapMats(const std::vector<engine::Asset<engine::Material>>& materials,
                         const std::shared_ptr<engine::Texture>& texture) {
  int32_t swaps = 0;
  for (const auto& material : materials) {
    if (material) swaps += SwapOne(material.Get(), texture);
  }
  return swaps;
}

// With the pages ostrel and sprint and three materials, index 0 takes ostrel, index 1 sprint, and
// index 2 is past the end and takes sprint again. A page without a live texture leaves its
// material unchanged.
int32_t VOMods::SwapMatsPaged(const std::vector<engine::Asset<engine::Material>>& materials,
                              const std::vector<std::string>& pages) {
  if (materials.empty() || pages.empty()) return 0;
  int32_t swaps = 0;
  for (size_t i = 0; i < materials.size(); ++i) {
    if (!materials[i]) continue;
    const std::string& key = i < pages.size() ? pages[i] : pages.back();
    if (auto tex = LiveTexture(key)) swaps += SwapOne(materials[i].Get(), tex);
  }
  return swaps;
}

// Meant to run again and again, which catches collections loaded since the last call. Materials
// that already show their sheet count 0, so a repeat with nothing new logs no swaps.
void VOMods::Apply(bool debugLog) {
  // Dead keys are gathered first and erased in a second loop, because erasing from orig while the
  // loop walks it would invalidate the loop's iterator.
  deadMats.clear();
  for (const auto& [material, texture] : orig) {
    if (!material) deadMats.push_back(material);
  }
  for (const auto& material : deadMats) orig.erase(material);

  int32_t swaps = 0;
  for (engine::SpriteCollectionData* collection : engine::World::FindAllIncludingAssets<engine::SpriteCollectionData>()) {
    if (collection == nullptr || collection->collectionName.empty()) continue;
    std::string name = engine::ToLowerInvariant(collection->collectionName);
    if (auto alias = COL_ALIAS.find(name); alias != COL_ALIAS.end()) name = alias->second;
    // Collections of these two names keep their materials, even when a sheet with that key exists.
    if (name == "hud_soulorb_fills" || name == "hud_soulorb_prefab") continue;

    if (auto paged = COL_PAGES.find(name); paged != COL_PAGES.end()) {
      const std::vector<std::string>& pages = paged->second;
      swaps += SwapMatsPaged(collection->materials, pages);
      swaps += SwapMatsPaged(collection->materialInstances, pages);
      // The single material takes the first page, as index 0 of the lists does.
      if (collection->material && !pages.empty()) {
        if (auto tex = LiveTexture(pages.front())) swaps += SwapOne(collection->material.Get(), tex);
      }
      continue;
    }

    std::shared_ptr<engine::Texture> tex = LiveTexture(name);
    if (!tex) continue;
    if (name == "hud") RepairHudSheet(collection, tex);
    swaps += SwapMats(collection->materials, tex);
    swaps += SwapMats(collection->materialInstances, tex);
    if (collection->material) swaps += SwapOne(collection->material.Get(), tex);
  }

  // These run whether or not a collection matched, and each keeps its own record of what is done.
  HudObjectPass(false);
  HeroObjectPass();
  CharmIconPass();
  InventoryPass();

  if (debugLog && swaps > 0) {
    engine::Log::Info(engine::Format("VOMODS applied {0} material swaps ({1} sheets wanted)", swaps, want.size()));
  }
}

// Changes pixels and not references, so whatever draws with the texture shows the skin without
// being touched itself.
void VOMods::AtlasPass(bool /*debugLog*/) {
  if (!atlasOrig.empty()) {
    deadAtlases.clear();
    for (const auto& [atlas, bak] : atlasOrig) {
      if (!VOModsPassesAlive(atlas.Get())) deadAtlases.push_back(atlas);
    }
    for (const auto& atlas : deadAtlases) {
      auto it = atlasOrig.find(atlas);
      DestroyQuietly(it->second.copy);
      atlasOrig.erase(it);
    }
  }
  // Placed after the cleanup, so that copies of atlases that have gone are still freed once
  // scanning has stopped.
  if (atlasSettled) return;

  try {
    int32_t candidates = 0;
    for (engine::Texture* atlas : engine::Texture::AllLoaded()) {
      if (!VOModsPassesAlive(atlas) || atlas->name.empty()) continue;
      if (atlas->Width() < MinAtlasWidth || atlas->Width() > MaxAtlasWidth) continue;
      // The scaled textures made below carry this prefix, which keeps them from being taken for
      // game atlases.
      if (atlas->name.starts_with("VOMODS")) continue;
      const std::string key = engine::ToLowerInvariant(atlas->name);
      if (key == "icon") continue;
      auto wanted = want.find(key);
      if (wanted == want.end() || !wanted->second || wanted->second->file.empty()) continue;
      // Counted before the done test, so that the check after the loop can compare the wanted
      // atlases loaded now with those dealt with.
      ++candidates;
      const engine::Ref<engine::Texture> ref(atlas);
      if (atlasDone.contains(ref)) continue;

      const std::string atlasName = atlas->name;
      try {
        // Made once, before the first overwrite. ConvertInto replaces the atlas's pixels, so this
        // copy is what a restore works from; a second copy could already contain the skin.
        if (!atlasOrig.contains(ref)) atlasOrig[ref] = AtlasBak{GpuReadableCopy(*atlas)};
        // A file that does not decode gives way to the same key of the mod before it.
        std::shared_ptr<engine::Texture> png;
        for (const Sheet* sheet = wanted->second.get(); sheet != nullptr && !png; sheet = sheet->before.get()) {
          if (!sheet->file.empty()) png = LoadPng(sheet->file);
        }
        if (!png) {
          // Marked done although nothing was written, so files that do not decode are not read
          // again at each scan.
          atlasDone.insert(ref);
          continue;
        }
        const int w = atlas->Width();
        const int h = atlas->Height();
        // A sheet of another size is brought to the atlas's size first: for a 1024x1024 atlas, a
        // 2048x2048 image is drawn into a 1024x1024 target and read back from there.
        if (png->Width() != w || png->Height() != h) {
          std::shared_ptr<engine::RenderTarget> temp =
              engine::RenderTarget::Borrow(w, h, 0, engine::TextureFormat::ARGB32);
          if (temp) temp->KeepCpuPixels();
          // Taken before the blit, which makes the temporary target active.
          engine::RenderTarget* previous = engine::RenderTarget::Active();
          engine::RenderTarget::Blit(png.get(), temp.get());
          // CopyFromTarget is given no target and reads the active one, so the borrowed target is
          // made active here.
          engine::RenderTarget::SetActive(temp.get());
          auto scaled = engine::Texture::Create(w, h, engine::TextureFormat::RGBA32, false);
          scaled->name = "VOMODS_scaled_" + atlasName;
          if (temp) (void)scaled->CopyFromTarget(engine::Rect(0.0f, 0.0f, float(w), float(h)), 0, 0);
          scaled->Upload(false);
          // The earlier target becomes active again before the borrowed one is given back, so that
          // nothing goes on drawing into a returned target.
          engine::RenderTarget::SetActive(previous);
          engine::RenderTarget::GiveBack(temp);
          png->Release();
          png = std::move(scaled);
        }
        const bool copied = engine::RenderTarget::ConvertInto(png.get(), atlas);
        png->Release();
        atlasDone.insert(ref);
        if (!copied) throw std::runtime_error("texture conversion failed");
        engine::Log::Info(engine::Format("VOMODS atlas '{0}' skinned in place ({1}x{2})", atlasName, w, h));
      } catch (const std::exception& e) {
        engine::Log::Error("VOMODS atlas '" + atlasName + "' err " + e.what());
        // Failures are marked done too, so one atlas that cannot be skinned does not log the same
        // error at each scan.
        atlasDone.insert(ref);
      }
    }

    // With 3 wanted atlases loaded and 3 done, each scan adds one to atlasQuiet. The eighth in a
    // row brings it to 8, which is above 7, and ends the scanning. A scan without candidates, or
    // with one still open, starts the count over.
    if (candidates >= 1 && size_t(candidates) <= atlasDone.size()) {
      if (++atlasQuiet > QuietScansToSettle) atlasSettled = true;
    } else {
      atlasQuiet = 0;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOMODS atlas pass err ") + e.what());
  }
}

// Writes the saved pixels back into atlases that still exist and frees the copies. Clearing the
// done and settled marks lets the next AtlasPass scan from the start.
void VOMods::RestoreAllAtlases() {
  for (auto& [atlas, bak] : atlasOrig) {
    try {
      if (VOModsPassesAlive(atlas.Get()) && VOModsPassesAlive(bak.copy)) (void)engine::RenderTarget::ConvertInto(bak.copy.get(), atlas.Get());
    } catch (const std::exception&) {
      // One atlas that cannot be put back does not keep the others from it.
    }
    DestroyQuietly(bak.copy);
  }
  atlasOrig.clear();
  atlasDone.clear();
  atlasSettled = false;
  atlasQuiet = 0;
}
