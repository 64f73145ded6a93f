/*
 * Hides a map pin whose grub is already rescued, checking each time the pin is enabled. The usual
 * case looks for the object's name in the player data's list of rescued scenes, while the special
 * case reads three stored bottle states from the scene data. Both paths can only switch the pin
 * off.
 */
#include "ui/screens/GrubPin.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"

REFLECT_ENUM(GrubPin::CustomHandling, "GrubPin.CustomHandling") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(Ruins2_11);
}

REFLECT_TYPE(GrubPin, engine::Component) {
  REFLECT_FIELD(customHandling);
}

namespace {

bool BottleBroken(const SceneData& sceneData, const char* id) {
  PersistentBoolData key;
  key.id = id;
  key.sceneName = "Ruins2_11";
  const std::shared_ptr<PersistentBoolData> found = sceneData.FindMyState(key);
  return found != nullptr && found->activated;
}

}  // namespace

void GrubPin::OnEnable() {
  switch (customHandling) {
    case CustomHandling::None: {
      const std::vector<std::string>& rescued = PlayerData::instance().scenesGrubRescued;
      // The whole name must match an entry, so renaming the pin's object breaks the link to its
      // room.
      if (std::find(rescued.begin(), rescued.end(), Object().name) != rescued.end()) Object().SetActive(false);
      return;
    }
    case CustomHandling::Ruins2_11: {
      // A bottle without a stored state was never broken: the pin stays.
      const SceneData& sceneData = SceneData::instance();
      // Two broken bottles out of three still leave the pin showing.
      if (BottleBroken(sceneData, "Grub Bottle") && BottleBroken(sceneData, "Grub Bottle 2") &&
          BottleBroken(sceneData, "Grub Bottle 3")) {
        Object().SetActive(false);
      }
      return;
    }
  }
  // Data holds valid values; an unknown one leaves the pin as it is.
  engine::Log::Error(engine::Format("GrubPin: customHandling {0} is out of range", static_cast<int>(customHandling)));
}
