/*
 * Makes a test skin out of the game's own graphics: it takes the texture of the ostrel collection,
 * rotates the colour channels, writes the result as a PNG into a mod folder and registers that
 * folder as an enabled mod. The collection must be loaded; otherwise the names that were found are
 * logged and nothing is written. Later failures are thrown and end in one log line at the bottom.
 */
#include "port/mods/VOMods.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "foundation/TypeNameText.h"

namespace {

// Serves as folder name and as registry id. The two must agree, because RegisterImported derives
// the folder from the id.
constexpr const char* SelfTestId = "_selftest";
// Names listed at most in the "not loaded" line.
constexpr size_t MaxListedCollections = 24;

// Prefers the first material of the list and turns to the single material when that one is missing
// or has no texture. The result is empty when neither has one.
std::shared_ptr<engine::Texture> SourceTexture(const engine::SpriteCollectionData& collection) {
  std::shared_ptr<engine::Texture> tex;
  if (!collection.materials.empty() && collection.materials.front()) tex = collection.materials.front()->MainTexture();
  if (!tex && collection.material) tex = collection.material->MainTexture();
  return tex;
}

}  // namespace

void VOMods::GenerateSelfTestSkin() {
  try {
    const std::vector<engine::SpriteCollectionData*> all =
        engine::World::FindAllIncludingAssets<engine::SpriteCollectionData>();
    const engine::SpriteCollectionData* hero = nullptr;
    for (const engine::SpriteCollectionData* c : all) {
      // Compared in lower case, so "Ostrel" matches as well; the first match is used.
      if (engine::ToLowerInvariant(c->collectionName) == "ostrel") {
        hero = c;
        break;
      }
    }
    const std::shared_ptr<engine::Texture> source = hero != nullptr ? SourceTexture(*hero) : nullptr;
    if (!source) {
      std::vector<std::string> names;
      for (const engine::SpriteCollectionData* c : all) {
        // Duplicates are left out before they count, so the line shows up to 24 different names.
        if (names.size() >= MaxListedCollections) break;
        if (c->collectionName.empty() || std::find(names.begin(), names.end(), c->collectionName) != names.end()) {
          continue;
        }
        names.push_back(c->collectionName);
      }
      std::string joined;
      for (const std::string& n : names) joined += (joined.empty() ? "" : ", ") + n;
      engine::Log::Info(
          "VOMODS selftest: Ostrel collection/texture not loaded (start a game session first). Loaded collections: [" +
          joined + "]");
      return;
    }

    // Read back through a render target, which also works for GPU-only atlases.
    std::shared_ptr<engine::Texture> image = GpuReadableCopy(*source);
    std::optional<std::vector<engine::Color32>> pixels = image->ReadAll();
    if (!pixels) throw std::runtime_error("the sheet's pixels could not be read back");
    // Red takes green, green takes blue and blue takes red, so (200, 100, 50) becomes (100, 50,
    // 200). Alpha stays, which keeps the shapes of the sprites. Only the copy is changed, not the
    // game's texture.
    for (engine::Color32& p : *pixels) p = engine::Color32(p.g, p.b, p.r, p.a);
    (void)image->WriteBlock(0, 0, image->Width(), image->Height(), *pixels);

    const std::string folder = engine::Files::Combine(ModsRoot(), SelfTestId);
    if (const engine::FileStatus made = engine::Files::CreateFolder(folder); !made) {
      throw std::runtime_error(made.message);
    }
    const std::optional<std::vector<uint8_t>> png = image->EncodePng();
    // The encoded bytes no longer need the image, so it is released before the result is tested
    // and goes in both cases.
    image->Release();
    if (!png) throw std::runtime_error("the recoloured sheet could not be encoded");
    const engine::FileStatus written = engine::Files::WriteAtomic(engine::Files::Combine(folder, "Ostrel.png"), *png);
    if (!written) throw std::runtime_error(written.message);

    // Comes after the write, because registering counts the PNG files in the folder and stores
    // that number.
    RegisterImported(SelfTestId, "Self-test skin (recolored Ostrel)");
    engine::Log::Info(engine::Format("VOMODS selftest skin generated from '{0}' {1}x{2} -> mods/_selftest/Ostrel.png (enabled)",
                                     source->name, source->Width(), source->Height()));
  } catch (const std::exception& e) {
    engine::Log::Error("VOMODS selftest err " + TypeNameText(typeid(e)) + ": " + e.what());
  }
}
