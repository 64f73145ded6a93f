#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "flow/GameManager.h"

class CinematicSequence;

// The travel scene's controller: plays the travel video while the destination room (the player
// data's next scene) loads, and brings the hero out at its stag exit. On platforms that fetch
// before the fade the destination waits, fetched, until a skip (the player's, or its own after
// the minimum load duration) has faded the travel out.
class StagTravel : public engine::Component, public GameManager::ISkippable {
 public:
  static constexpr const char* EntryGate = "door_stagExit";
  // Seconds of playback after which the other mode begins the transition.
  static constexpr float TransitionPoint = 3.9f;
  // Real seconds of a skip's fade-out.
  static constexpr double SkipFadeTime = 0.5;

  // A request whose fetch, activation and end go through the travel.
  class StagTravelAsyncLoadInfo : public GameManager::SceneLoadInfo {
   public:
    explicit StagTravelAsyncLoadInfo(StagTravel& owner) : stagTravel(&owner) {}

    engine::Ref<StagTravel> stagTravel;

    void NotifyFetchComplete() override;
    bool IsReadyToActivate() override;
    void NotifyFinished() override;
  };

  engine::Ref<CinematicSequence> cinematicSequence;
  // Seconds (unscaled since start).
  float minimumLoadDuration = 0.0f;
  float minimumSkipDuration = 0.0f;
  bool isAsync = false;
  float currentDuration = 0.0f;
  bool isFetchComplete = false;
  bool isReadyToActivate = false;
  bool isSkipping = false;
  bool isSkipFadeComplete = false;

  void NotifyFetchComplete();
  bool IsReadyToActivate() const { return isReadyToActivate; }
  engine::Routine Skip() override;

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  engine::Routine Travel();
  // Both requests of the travel carry the same settings.
  void FillRequest(GameManager::SceneLoadInfo& info) const;

  bool registered_ = false;

  REFLECT_FRIEND;
};
