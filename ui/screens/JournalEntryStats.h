#pragma once

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
}
class PlayerData;

// One creature of the journal: its texts by key, its portrait, its completion frame and its
// new-information dot, shown only while its row is inside the pane's visible band. The pane's
// machine reads the getters by name.
class JournalEntryStats final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> frameObject;
  engine::Ref<engine::SceneObject> newDotObject;
  std::string playerDataName;
  std::string convoName;
  engine::Asset<engine::Sprite> sprite;
  bool warriorGhost = false;
  bool zavirEntry = false;
  std::string nameConvo;
  std::string descConvo;
  std::string notesConvo;
  std::string playerDataKillsName;
  std::string playerDataBoolName;
  std::string playerDataNewDataName;
  int itemNumber = 0;
  std::shared_ptr<PlayerData> pd;
  float timer = 0.0f;
  float topY = 5.78f;
  float botY = -6.49f;
  bool hidden = true;
  float posOriginalY = 0.0f;
  float posUpY = 0.0f;
  float posDownY = 0.0f;
  engine::Vec3 scaleNormal{0.634f, 0.634f, 0.634f};
  engine::Vec3 scaleSmall{0.5f, 0.5f, 0.5f};
  float centreTopY = 1.2f;
  float centreBotY = -0.38f;
  engine::Ref<engine::SceneObject> portrait;
  engine::Ref<engine::SceneObject> nameObject;
  engine::Ref<engine::SceneObject> frame;
  engine::Ref<engine::SceneObject> newDot;
  bool frameVisible = false;
  bool dotVisible = false;
  bool shrinkingDot = false;
  float dotScale = 0.48f;
  engine::Ref<engine::Transform> dotTransform;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  std::string GetNameConvo() const { return nameConvo; }
  std::string GetDescConvo() const { return descConvo; }
  std::string GetNotesConvo() const { return notesConvo; }
  std::string GetPlayerDataBoolName() const { return playerDataBoolName; }
  std::string GetPlayerDataKillsName() const { return playerDataKillsName; }
  std::string GetPlayerDataNewDataName() const { return playerDataNewDataName; }
  int GetItemNumber() const { return itemNumber; }
  engine::Asset<engine::Sprite> GetSprite() const { return sprite; }
  bool GetWarriorGhost() const { return warriorGhost; }
  bool GetZavir() const { return zavirEntry; }

  // The player-data names of an entry stem. The lists ask templates and copies that have not
  // been created yet, whose derived names are still empty.
  static std::string KilledName(const std::string& stem) { return "killed" + stem; }
  static std::string KillsName(const std::string& stem) { return "kills" + stem; }
  static std::string NewDataName(const std::string& stem) { return "newData" + stem; }

 private:
  void SetChildrenActive(bool active);
  void SetDotRenderer(bool on);
};
