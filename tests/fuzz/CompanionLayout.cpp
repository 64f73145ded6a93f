// The companion's hand-edited layout file as its reload reads it: a file that does not read
// leaves the settings as they were; one that reads gives the same record when read again. The
// same bytes are then read as an art-cache picture, which either loads within the size cap or
// loads as none.

#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"
#include "port/companion/VODualScreen.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.ClearPersistent();
  fuzz.WritePersistent("vods_layout.json", fuzzsupport::Bytes(data, size));
  fuzz.WritePersistent("vods_fleur.png", fuzzsupport::Bytes(data, size));
  fuzz.Restart();

  VODualScreen& ds = engine::SceneObject::Create("Companion").AddComponent<VODualScreen>();
  const std::string defaults = engine::Json::Write(VOLayout{});
  ds.LoadConfig(true);
  const std::string first = engine::Json::Write(ds.cfg);
  if (ds.cfgMtime == 0 && first != defaults) fuzzsupport::Violated("a file that did not load changed the settings");
  ds.cfg = VOLayout{};
  ds.LoadConfig(true);
  if (engine::Json::Write(ds.cfg) != first) fuzzsupport::Violated("the same file read as different settings");
  for (int tick = 0; tick < 21; ++tick) ds.LoadConfig(false);

  if (const auto art = ds.LoadCompanionTex(VODualScreen::ArtFleur)) {
    if (art->Width() < 1 || art->Height() < 1 || art->Width() > 8192 || art->Height() > 8192) {
      fuzzsupport::Violated("an art-cache picture outside the size cap was loaded");
    }
  }
  fuzz.RunFrames(1);
  return 0;
}
