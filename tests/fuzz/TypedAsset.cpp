// Typed assets of the asset store, the engine's and the game's: the first byte picks the type, the
// rest is the file "assets/Fuzz.json". Whatever the text, the load gives an asset or none with
// an error logged, and the store lets go of it again when the engine shuts down. A small picture,
// a texture and a sprite sit beside it for the assets that refer to others.

#include <array>
#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/anim/AnimatorGraph.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/text/FontAsset.h"
#include "engine/ui/UiDocumentLayout.h"
#include "engine/video/MovieClip.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "persistence/AchievementsList.h"
#include "persistence/GameConfig.h"
#include "persistence/GameVersionData.h"
#include "persistence/SaveConfig.h"
#include "tests/fuzz/FuzzSupport.h"
#include "ui/localisation/FontFallbackBase.h"
#include "ui/localisation/Localization/LocalizationProjectSettingsBase.h"

namespace {

// The order is the first byte of the seeds: add new types at the end.
const std::array<std::type_index, 19> Types = {
    typeid(engine::Texture),        typeid(engine::Sprite),
    typeid(engine::Mesh),           typeid(engine::Material),
    typeid(engine::RenderTarget),   typeid(engine::SoundClip),
    typeid(engine::Mixer),          typeid(engine::AnimatorGraph),
    typeid(engine::FontAsset),      typeid(engine::MovieClip),
    typeid(engine::UiDocumentLayout), typeid(SpriteAnimation),
    typeid(VibrationDataAsset),     typeid(FontFallbackBase),
    typeid(Tolvane::Localization::LocalizationProjectSettingsBase),
    typeid(AchievementsList),       typeid(GameConfig),
    typeid(GameVersionData),        typeid(SaveConfig),
};

// A 4x4 white picture.
constexpr uint8_t WhitePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa9, 0xf1, 0x9e, 0x7e, 0x00, 0x00, 0x00,
    0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x8f, 0x06, 0x18, 0x48, 0x17, 0x00, 0x00, 0x78, 0x3c,
    0x3f, 0xc1, 0x58, 0xee, 0x29, 0xa8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

void WriteNeighbours(const fuzzsupport::FuzzEngine& fuzz) {
  auto text = [](std::string_view s) { return fuzzsupport::Bytes(reinterpret_cast<const uint8_t*>(s.data()), s.size()); };
  fuzz.WriteData("assets/White.png", fuzzsupport::Bytes(WhitePng, sizeof WhitePng));
  fuzz.WriteData("assets/White.json", text(R"({"picture": "assets/White.png"})"));
  fuzz.WriteData("assets/Block.json",
                 text(R"({"texture": "assets/White.json", "rect": {"x": 0, "y": 0, "width": 4, "height": 4}})"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  static const bool neighbours = (WriteNeighbours(fuzz), true);
  (void)neighbours;
  const std::type_index type = Types[data[0] % Types.size()];
  fuzz.WriteData("assets/Fuzz.json", fuzzsupport::Bytes(data + 1, size - 1));
  fuzz.Restart();
  {
    engine::AssetStore& store = engine::AssetStore::Get();
    std::string error;
    engine::Object* asset = store.LoadTyped("assets/Fuzz.json", type, error);
    if (asset == nullptr && error.empty()) fuzzsupport::Violated("an asset was refused without a reason");
    if (asset != nullptr && store.LoadTyped("assets/Fuzz.json", type, error) != asset) {
      fuzzsupport::Violated("a second load of one path gave another asset");
    }
    if (asset != nullptr && std::type_index(typeid(*asset)) != type) {
      // Derived assets name their own type; it must still be the asked one or derive from it.
      if (type != std::type_index(typeid(FontFallbackBase)) &&
          type != std::type_index(typeid(Tolvane::Localization::LocalizationProjectSettingsBase))) {
        fuzzsupport::Violated("the asset is not of the asked type");
      }
    }
  }
  fuzz.RunFrames(1);
  return 0;
}
