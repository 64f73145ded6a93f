// The skin mods as the player leaves them: a hand-edited "mods.json" and the PNG sheets of the
// mod folders. The input is the registry text, a NUL byte, then the bytes of one sheet, which
// is written into two mod folders (once in a sub-folder). The registry reads or is rebuilt from
// the folders; the driver loads what it accepts; every entry is enabled, disabled and deleted;
// nothing outside the mods folder is ever touched, and a saved registry reads back the same. A
// HUD collection and a same-named atlas take the sheet and are restored to the game's pixels.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/reflect/Json.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "port/mods/VOMods.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzzsupport::Text(data, size);
  const size_t split = input.find('\0');
  const std::string_view registry = input.substr(0, split);
  const std::string_view sheet = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const auto sheetBytes = fuzzsupport::Bytes(reinterpret_cast<const uint8_t*>(sheet.data()), sheet.size());

  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.ClearPersistent();
  fuzz.WritePersistent("mods/mods.json", fuzzsupport::Bytes(data, registry.size()));
  fuzz.WritePersistent("mods/Mod_A/hud.png", sheetBytes);
  fuzz.WritePersistent("mods/Mod_B/sub/Hud.png", sheetBytes);
  // What a ".." id would reach: it must survive every operation.
  fuzz.WritePersistent("keep.png", sheetBytes);
  fuzz.Restart();

  const std::string keep = engine::Files::Combine(fuzz.PersistentFolder(), "keep.png");
  const std::string root = VOMods::ModsRoot() + "/";

  for (const VOMods::ModEntry& e : VOMods::List()) {
    if (VOMods::ModBytes(e.id) < 0) fuzzsupport::Violated("a negative mod size");
  }
  (void)VOMods::AnyEnabled();

  // The game's HUD: a collection whose cells the sheet repair reads, and an atlas of the same
  // name that the atlas pass overwrites; a sheet of any size must leave both restorable.
  auto game = engine::Texture::Create(64, 32);
  game->name = "Hud";
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) game->SetPixel(x, y, engine::Color(float(x) / 64.0f, 0.5f, 0.25f, (x + y) % 3 ? 1.0f : 0.0f));
  }
  const std::vector<engine::Color32> gamePixels = game->ReadAll().value_or(std::vector<engine::Color32>{});
  auto material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
  material->SetMainTexture(game);
  engine::SceneObject& holder = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Hud", true);
  auto& hud = holder.AddComponent<engine::SpriteCollectionData>();
  hud.collectionName = "HUD CLN";
  hud.material = material;
  const char* names[] = {"idle_v020001", "appear_v020001", "appear_v020002", "HUD_coin_v020001",
                         "HUD_coin_v020002", "HUD_coin_v020003", "bar_0001", "bar_0001"};
  for (int i = 0; i < 8; ++i) {
    engine::SpriteDefinition d;
    d.name = names[i];
    const float u0 = float(i) / 8.0f;
    const float u1 = i == 7 ? u0 : u0 + 0.125f;  // the last cell has no width
    d.uvs = {{u0, 0.0f}, {u1, 0.0f}, {u0, 1.0f}, {u1, 1.0f}};
    hud.AddDefinition(std::move(d));
  }

  for (int frame = 0; frame < 3; ++frame) {
    fuzz.RunFrames(1);
    VOMods::Tick(true, true, 0);
  }
  VOMods::RestoreAll();
  if (material->MainTexture() != game) fuzzsupport::Violated("the HUD material lost the game's texture");
  if (game->ReadAll().value_or(std::vector<engine::Color32>{}) != gamePixels) {
    fuzzsupport::Violated("the restored atlas differs from the game's");
  }
  if (!VOMods::atlasOrig.empty() || !VOMods::orig.empty()) fuzzsupport::Violated("a backup outlived the restore");
  for (const auto& [key, s] : VOMods::want) {
    if (!s) fuzzsupport::Violated("an empty wanted entry");
    if (!s->file.starts_with(root)) fuzzsupport::Violated("a sheet loaded from outside the mods folder");
    // Not asked for by any pass, or not decodable: nothing held.
    if (!s->tex) continue;
    if (s->tex->Width() < 1 || s->tex->Width() > engine::kMaxPngSide || s->tex->Height() < 1 ||
        s->tex->Height() > engine::kMaxPngSide) {
      fuzzsupport::Violated("a sheet outside the decoder's size range");
    }
  }

  // A saved registry reads back as it was saved.
  VOMods::SaveRegistry();
  const std::string saved = engine::Json::Write(*VOMods::reg, true);
  fuzz.Restart();
  VOMods::LoadRegistry();
  if (engine::Json::Write(*VOMods::reg, true) != saved) fuzzsupport::Violated("the registry changed across a save");

  std::vector<std::string> ids;
  for (const VOMods::ModEntry& e : VOMods::List()) ids.push_back(e.id);
  for (const std::string& id : ids) {
    VOMods::SetEnabled(id, true);
    fuzz.RunFrames(1);
    VOMods::Tick(true, false, 0);
    VOMods::SetEnabled(id, false);
  }
  for (const std::string& id : ids) VOMods::Delete(id);
  if (!VOMods::List().empty()) fuzzsupport::Violated("an entry outlived its delete");
  if (!engine::Files::FileExists(keep)) fuzzsupport::Violated("a delete reached outside the mods folder");
  if (!engine::Files::FileExists(VOMods::RegPath())) fuzzsupport::Violated("the registry was deleted");
  return 0;
}
