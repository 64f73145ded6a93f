#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneLoadOp;
}  // namespace engine

// Fetches a scene in the background with activation held at 0.9. The next scene transition
// releases every held preload, waits for them, and unloads them again when it ends.
class ScenePreloader : public engine::Component {
 public:
  struct SceneLoadOp {
    std::shared_ptr<engine::SceneLoadOp> operation;
    std::string sceneName;
  };

  std::string sceneNameToLoad;
  std::string needsPlayerDataBool;
  bool playerDataBoolValue = false;

  // Unscaled seconds.
  float startLoadTime = 0.0f;
  float endLoadTime = 0.0f;
  // No value until the preload is held at 0.9.
  std::optional<float> loadTime;

  static inline std::vector<SceneLoadOp> pendingOperations;
  static inline std::vector<SceneLoadOp> completedOperations;

  // Releases every held preload and waits for each in turn.
  static engine::Routine FinishPendingOperations();
  // Unloads every completed preload.
  static void Cleanup();

 protected:
  void OnStart() override;
  void OnGui() override;

 private:
  engine::Routine LoadRoutine();

  REFLECT_FRIEND;
};
