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
    // A stored marker that has meanwhile gone back to the pool (switched off there) is no longer
    // ours to show: the pool may hand it to someone else.
    if (marker != nullptr && !marker->OwnActive()) marker = nullptr;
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
