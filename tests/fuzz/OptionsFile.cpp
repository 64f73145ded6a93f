// The hand-editable options file as the port reads it at its first use: whatever it holds, the
// reader says nothing; a file that does not give a record leaves the defaults, and one that does
// is written back as a file that reads the same. The options then reach a layout record.

#include <cstdint>
#include <string>

#include "engine/reflect/Json.h"
#include "port/companion/VOLayout.h"
#include "port/mods/VOGameOptions.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.ClearPersistent();
  fuzz.WritePersistent("vods_options.json", fuzzsupport::Bytes(data, size));
  fuzz.Restart();

  std::string read;
  {
    fuzzsupport::ErrorCount errors;
    const int32_t index = VOGameOptions::TouchIndex();
    if (errors.Errors() != 0) fuzzsupport::Violated("reading the options file logged an error");
    if (index < 0 || index > 2) fuzzsupport::Violated("the touch index left the choices");
  }
  read = engine::Json::Write(VOGameOptions::st);
  if (!VOGameOptions::userSetDual && read != engine::Json::Write(VOGameOptions::State{})) {
    fuzzsupport::Violated("a file that gave no record changed the options");
  }
  if (VOGameOptions::userSetDual) {
    VOGameOptions::Save();
    fuzz.Restart();
    VOGameOptions::Load();
    if (!VOGameOptions::userSetDual || engine::Json::Write(VOGameOptions::st) != read) {
      fuzzsupport::Violated("the options changed across a save");
    }
  }

  // The fuzz engine has one display and no Android helper: no second screen.
  VOLayout layout;
  VOGameOptions::Tick(&layout, false);
  if (layout.dualScreen != 0) fuzzsupport::Violated("dual screen stayed on without a second display");
  const std::string touch = VOGameOptions::st.touch.empty() ? VOLayout{}.touchControls : VOGameOptions::st.touch;
  if (layout.touchControls != touch) fuzzsupport::Violated("the layout did not get the stored touch word");
  fuzz.RunFrames(1);
  return 0;
}
