#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/reflect/Json.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TextData.h"

// Settings assets come with the build's data: a JSON file of the asset's registered fields,
// loaded once per path by the asset store. A member the file does not give keeps its
// constructor value. Call from a registration at static-init time.
template <class T>
void RegisterSettingsAssetLoader() {
  engine::Assets::RegisterLoader(
      std::type_index(typeid(T)),
      [](const engine::TextData& source, std::string& error) -> std::unique_ptr<engine::Object> {
        auto asset = std::make_unique<T>();
        engine::JsonReadResult read = engine::Json::Read(source.Text(), *asset);
        if (!read) {
          error = read.message;
          return nullptr;
        }
        return asset;
      });
}
