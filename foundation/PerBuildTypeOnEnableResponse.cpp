/*
 * Each time the component is enabled, invokes one of two events and applies the matching sprite
 * colours, depending on whether the running build type is in the list. The reader at the end fills
 * both events with listeners from scene data, alongside the reflected fields.
 */
#include "foundation/PerBuildTypeOnEnableResponse.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentReaders.h"
#include "engine/ui/UiListenerReader.h"

namespace {

void ApplyColors(const std::vector<SpriteColorResponse>& responses) {
  for (const SpriteColorResponse& response : responses) {
    // An entry whose sprite is missing is skipped, and the rest are still coloured.
    if (engine::ToolkitSprite* sprite = response.Sprite.Get()) sprite->SetColor(response.Color);
  }
}

}  // namespace

void PerBuildTypeOnEnableResponse::OnEnable() {
  // An empty list matches nothing and so takes the "not" branch.
  DoEvent(std::find(buildTypes.begin(), buildTypes.end(), RunningBuildType) != buildTypes.end());
}

void PerBuildTypeOnEnableResponse::DoEvent(bool value) {
  if (value) {
    // Listeners run before the colours are applied, so a colour listed here replaces one that a
    // listener sets at once on the same sprite.
    OnIsBuildType.Invoke();
    ApplyColors(isBuildTypeColor);
  } else {
    OnNotBuildType.Invoke();
    ApplyColors(notBuildTypeColor);
  }
}

REFLECT_RECORD(SpriteColorResponse) {
  REFLECT_FIELD(Sprite);
  REFLECT_FIELD(Color);
}

REFLECT_TYPE(PerBuildTypeOnEnableResponse, engine::Component) {
  REFLECT_FIELD(buildTypes);
  REFLECT_FIELD(isBuildTypeColor);
  REFLECT_FIELD(notBuildTypeColor);
  REFLECT_METHOD(DoEvent);
}

namespace {

bool ReadPerBuildTypeResponse(engine::Component& component, const engine::FieldWriter::FieldList& fields,
                              const engine::FieldWriter::FindPath& findPath, std::string& why) {
  // The reader receives a plain component, so a wrong type is reported through why instead of
  // being read.
  auto* response = dynamic_cast<PerBuildTypeOnEnableResponse*>(&component);
  if (response == nullptr) {
    why = "not a per-build-type response";
    return false;
  }
  return engine::ReadFieldsAndListeners(
      component, fields, findPath,
      {{"OnIsBuildType",
        [response](engine::UiPersistentListener&& listener) { response->OnIsBuildType.AddPersistentListener(std::move(listener)); }},
       {"OnNotBuildType",
        [response](engine::UiPersistentListener&& listener) { response->OnNotBuildType.AddPersistentListener(std::move(listener)); }}},
      engine::UiListenerMode::Void, why);
}

// The constant exists for its initialiser, which registers the reader during static
// initialisation.
const bool perBuildTypeResponseReaderRegistered =
    engine::ComponentReaders::Register("PerBuildTypeOnEnableResponse", &ReadPerBuildTypeResponse);

}  // namespace
