// Scene files, template files, text assets and typed data assets from the data folder, loaded as
// the game loads them, with every registered type of the game available to the text. Scene and
// template texts are also read both ways the loader can read them, which must agree.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeKind.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Scenes.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  const std::span<const uint8_t> text = fuzzsupport::Bytes(data + 1, size - 1);
  const std::string_view source = fuzzsupport::Text(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      if (!engine::SceneFile::CompareReaders(source, engine::SceneFile::Kind::Scene).empty()) std::abort();
      fuzz.WriteData("scenes/Room_A.json", text);
      fuzz.Restart();
      engine::Scenes::Load("Room_A", engine::LoadMode::Additive);
      fuzz.RunFrames(2);
      (void)engine::Scenes::UnloadNow("Room_A");
      fuzz.RunFrames(1);
      break;
    case 1:
      if (!engine::SceneFile::CompareReaders(source, engine::SceneFile::Kind::Template).empty()) std::abort();
      fuzz.WriteData("templates/Enemy_1.json", text);
      fuzz.Restart();
      (void)engine::Assets::Template("Enemy_1");
      fuzz.RunFrames(1);
      break;
    case 2:
      fuzz.WriteData("resources/Fuzz.json", text);
      fuzz.Restart();
      (void)engine::Assets::Text("Fuzz");
      fuzz.RunFrames(1);
      break;
    case 3: {
      // A data asset of one of the registered asset types, picked by the top bits of the first byte.
      std::vector<const engine::TypeInfo*> assets;
      for (const auto& type : engine::TypeRegistry::Instance().Types()) {
        if (type->Kind() == engine::TypeKind::DataAsset) assets.push_back(type.get());
      }
      if (assets.empty()) break;
      const engine::TypeInfo& type = *assets[(data[0] / 4) % assets.size()];
      fuzz.WriteData("assets/Fuzz.json", text);
      fuzz.Restart();
      (void)engine::Assets::LoadTyped("assets/Fuzz.json", std::type_index(type.CppType()));
      fuzz.RunFrames(1);
      break;
    }
  }
  return 0;
}
