/*
 * Registers the loader that turns a JSON text into a VibrationDataAsset. The text is read twice:
 * the record reader fills the plain fields and decides whether the load fails, then a second parse
 * supplies the paths of the asset references. A failed record yields null and an error message,
 * while a missing or malformed reference member is passed over.
 */
#include "input/Vibration/VibrationDataAsset.h"

#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TextData.h"
#include "input/Vibration/GamepadVibration.h"
#include "services/PS5VibrationData.h"

REFLECT_TYPE(VibrationDataAsset, engine::Object) {
  REFLECT_FIELD(vibrationData);
  REFLECT_FIELD(disable);
  REFLECT_FIELD(comments);
}

namespace {

// The path of an {"asset": "path"} member of `owner`, or empty.
std::string AssetPath(const nlohmann::json& owner, const char* member) {
  auto it = owner.find(member);
  // A member {"asset": "a/b"} gives a/b; a bare string, a null or an absent member gives an empty
  // path.
  if (it == owner.end() || !it->is_object()) return {};
  auto path = it->find("asset");
  if (path == it->end() || !path->is_string()) return {};
  return path->get<std::string>();
}

template <class T>
void LoadReference(const nlohmann::json& data, const char* member, engine::Ref<T>& out) {
  const std::string path = AssetPath(data, member);
  // Without a path the reference keeps what it held and the store is not asked.
  if (!path.empty()) out = engine::Ref<T>(engine::Assets::Load<T>(path));
}

// The plain record reader skips references, so the three of the data are read here.
const bool vibrationDataAssetRegistered = [] {
  engine::Assets::RegisterLoader(
      std::type_index(typeid(VibrationDataAsset)),
      [](const engine::TextData& source, std::string& error) -> std::unique_ptr<engine::Object> {
        auto asset = std::make_unique<VibrationDataAsset>();
        const engine::JsonReadResult read = engine::Json::Read(source.Text(), *asset);
        if (!read) {
          error = "Asset \"" + source.name + "\" is not a VibrationDataAsset record: " + read.message;
          return nullptr;
        }
        // With exceptions off, a failed parse gives a discarded value, on which find answers end,
        // so the lookup below needs no check of its own.
        const nlohmann::json document = nlohmann::json::parse(source.Text(), nullptr, false);
        const auto data = document.find("vibrationData");
        if (data != document.end() && data->is_object()) {
          LoadReference(*data, "highFidelityVibration", asset->vibrationData.highFidelityVibration);
          LoadReference(*data, "gamepadVibration", asset->vibrationData.gamepadVibration);
          LoadReference(*data, "ps5Vibration", asset->vibrationData.ps5Vibration);
        }
        return asset;
      });
  return true;
}();

}  // namespace
