/*
 * Answers once, on entry, whether a matching object exists, picking one of three world lookups by
 * which of name and tag were given, and stores the answer as a bool.
 */
#include "actions/data/GameObjectExists.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(GameObjectExists, engine::Action) {
  REFLECT_FIELD(objectName);
  REFLECT_FIELD(withTag);
  REFLECT_FIELD(result);
}

void GameObjectExists::Reset() {
  objectName = engine::StringParam(std::string());
  withTag = engine::StringParam(std::string("Untagged"));
  result = engine::BoolParam();
}

void GameObjectExists::OnEnter() {
  Finish();
  const std::string name = objectName.Value();
  const std::string tag = withTag.Value();
  // "Untagged" is tested first, so the name alone decides here and the tag of the object found
  // plays no part.
  if (tag == "Untagged") {
    result.SetValue(engine::World::FindByName(name) != nullptr);
    return;
  }
  if (name.empty()) {
    result.SetValue(engine::World::FindWithTag(tag) != nullptr);
    return;
  }
  // A lookup by name alone could return a namesake with another tag, so the tagged objects are
  // scanned for the name instead.
  bool found = false;
  for (const engine::SceneObject* object : engine::World::FindAllWithTag(tag)) {
    if (object->name == name) {
      found = true;
      break;
    }
  }
  result.SetValue(found);
}

std::string GameObjectExists::ErrorCheck() {
  if (objectName.Value().empty() && withTag.Value().empty()) {
    return "Please specify Name, Tag, or both for the object you are looking for.";
  }
  return std::string();
}
