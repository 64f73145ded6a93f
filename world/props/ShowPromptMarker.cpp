#include "world/props/ShowPromptMarker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPoolExtensions.h"
#include "world/props/PromptMarker.h"

REFLECT_ACTION(ShowPromptMarker, engine::Action) {
  REFLECT_FIELD(prefab);
  REFLECT_FIELD(labelName);
  REFLECT_FIELD(spawnPoint);
  REFLECT_FIELD(storeObject);
}

// A marker kept from an earlier show may have faded out since (its owner went away) and gone
// back to the pool, which switches it off and may already have handed it to another owner.
bool ShowPromptMarker::StillOurs(const engine::SceneObject& marker) const {
  if (!marker.OwnActive()) return false;
  const PromptMarker* prompt = marker.Get<PromptMarker>();
  return prompt == nullptr || !prompt->isVisible || prompt->owner.Get() == &Owner();
}

void ShowPromptMarker::Reset() {
  prefab = engine::ObjectParam(engine::Ref<engine::SceneObject>());
  labelName = engine::StringParam(std::string());
  spawnPoint = engine::ObjectParam(engine::Ref<engine::SceneObject>());
  storeObject = engine::ObjectParam(engine::Ref<engine::SceneObject>());
}

void ShowPromptMarker::OnEnter() {
  engine::SceneObject* original = prefab.Get();
  engine::SceneObject* point = spawnPoint.Get();
  if (original != nullptr && point != nullptr) {
    engine::SceneObject* marker = storeObject.Get();
    if (marker != nullptr && !StillOurs(*marker)) marker = nullptr;
    if (marker == nullptr) {
      marker = ObjectPoolExtensions::Spawn(original);
      storeObject.SetValue(engine::Ref<engine::SceneObject>(marker));
    }
    if (marker != nullptr) {
      marker->Transform().SetPosition(point->Transform().Position());
      if (PromptMarker* prompt = marker->Get<PromptMarker>()) {
        prompt->SetLabel(labelName.Value());
        prompt->SetOwner(&Owner());
        prompt->Show();
      }
    }
  }
  Finish();
}
