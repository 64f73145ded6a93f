/*
 * Climbs the parent chain once, on entry, stores the first ancestor that matches, and finishes in
 * either case.
 */
#include "actions/data/GetNamedParent.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(GetNamedParent, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(parentName);
  REFLECT_FIELD(withTag);
  REFLECT_FIELD(storeResult);
}

void GetNamedParent::Reset() {
  gameObject = engine::OwnerObject();
  parentName = engine::StringParam(std::string());
  withTag = engine::StringParam();
  storeResult = engine::ObjectParam();
}

void GetNamedParent::OnEnter() {
  engine::SceneObject* found = nullptr;
  if (engine::SceneObject* object = gameObject.Resolve(*this)) {
    const std::string name = parentName.Value();
    // A tag of none becomes an empty string, which the loop takes as no condition on the tag.
    const std::string tag = withTag.IsNone() ? std::string() : withTag.Value();
    // The climb starts at the parent, so the object itself is not a candidate, and it ends at the
    // root, whose parent is null.
    for (engine::Transform* t = object->Transform().Parent(); t != nullptr; t = t->Parent()) {
      engine::SceneObject& candidate = t->Object();
      if (candidate.name == name && (tag.empty() || candidate.tag == tag)) {
        found = &candidate;
        break;
      }
    }
  }
  // Stored even when nothing matched, so a result from an earlier entry does not linger.
  storeResult.SetValue(engine::Ref<engine::SceneObject>(found));
  Finish();
}

std::string GetNamedParent::ErrorCheck() {
  if (parentName.Value().empty() && withTag.Value().empty()) return "Specify Parent Name, Tag, or both.";
  return std::string();
}
