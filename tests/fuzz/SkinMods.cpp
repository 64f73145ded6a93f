// The skin mods as the player leaves them: a hand-edited "mods.json" and the PNG sheets of the
// mod folders. The input is the registry text, a NUL byte, then the bytes of one sheet, which
// is written into two mod folders (once in a sub-folder). The registry reads or is rebuilt from
// the folders; the driver loads what it accepts; every entry is enabled, disabled and deleted;
// nothing outside the mods folder is ever touched, and a saved registry reads back the same.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Files.h"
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
  for (int frame = 0; frame < 3; ++frame) {
    fuzz.RunFrames(1);
    VOMods::Tick(true, true, 0);
  }
  for (const auto& [key, s] : VOMods::want) {
    if (!s || !s->tex) fuzzsupport::Violated("a wanted sheet without a texture");
    if (!s->file.starts_with(root)) fuzzsupport::Violated("a sheet loaded from outside the mods folder");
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
