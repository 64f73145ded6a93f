#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class HeroController;

// Placed in a room that shows a title: decides whether and when the HUD title shows, records
// the area as current and visited, and hands the title's settings to the HUD title's machine.
class AreaTitleController final : public engine::Component {
 public:
  struct Area {
    std::string identifier;
    int areaID = 0;
    bool subArea = false;
    std::string visitedBool;
    // Run when the area is chosen; may clear the controller's doFinish.
    std::function<void(Area&, AreaTitleController&)> evaluateDelegate;
  };

  AreaTitleController();

  std::vector<Area> areaList;
  bool waitForHeroInPosition = true;
  std::string areaEvent;
  bool displayRight = false;
  std::string doorTrigger;
  bool onlyOnRevisit = false;
  float unvisitedPause = 2.0f;
  float visitedPause = 2.0f;
  bool waitForTrigger = false;
  engine::Ref<engine::SceneObject> areaTitle;
  Area area;
  bool played = false;
  bool doFinish = true;
  engine::Ref<HeroController> hc;
  std::optional<engine::Event<bool>::Token> heroInPositionResponder;

  // Once per controller.
  void Play();
  void DoPlay();
  void FindAreaTitle();

  // The title shows after `pause` seconds of game time (at once for 0).
  void VisitPause(float pause);
  void UnvisitedPause(float pause);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  void ReadSettings();
  void Finish();
  void DropHeroSubscription();
  void ShowRevisitTitle();
  void ShowFirstVisitTitle();
  engine::Routine AfterPause(float pause, bool firstVisit);
};
