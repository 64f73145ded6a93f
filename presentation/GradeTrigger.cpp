/*
 * Lets a trigger area switch a GradeMarker on and off. OnStart puts the marker in its off state
 * with shrunken radii; the player entering then activates it and leaving deactivates it, at once
 * or eased over easeTime.
 */
#include "presentation/GradeTrigger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "presentation/GameCameras.h"
#include "presentation/GradeMarker.h"
#include "presentation/SceneColorManager.h"

namespace {

bool IsPlayer(const engine::Shape2D& other) { return other.Object().tag == "Player"; }

}  // namespace

void GradeTrigger::OnStart() {
  GradeMarker* marker = gradeMarker.Get();
  if (marker == nullptr) {
    engine::Log::Error("No grade marker set for this grade trigger: " + Object().name, this);
    return;
  }
  // A marker whose own start runs after this one then skips its Activate, leaving activation to
  // the trigger.
  marker->enableGrade = false;
  marker->easeDuration = easeTime;
  // Records the full radii that ActivateGradual later grows back to.
  marker->SetStartSizeForTrigger();
  GameCameras* cameras = GameCameras::instance();
  if (SceneColorManager* grading = cameras != nullptr ? cameras->sceneColorManager.Get() : nullptr) {
    grading->Factor = 0.0f;
  }
}

void GradeTrigger::OnTriggerBegin(engine::Shape2D& other) {
  GradeMarker* marker = gradeMarker.Get();
  if (marker == nullptr || !IsPlayer(other)) return;
  if (instantActivate) {
    marker->Activate();
  } else {
    marker->ActivateGradual();
  }
}

void GradeTrigger::OnTriggerEnd(engine::Shape2D& other) {
  GradeMarker* marker = gradeMarker.Get();
  if (marker == nullptr || !IsPlayer(other)) return;
  if (instantActivate) {
    marker->Deactivate();
  } else {
    marker->DeactivateGradual();
  }
}

REFLECT_TYPE(GradeTrigger, engine::Component) {
  REFLECT_FIELD(gradeMarker);
  REFLECT_FIELD(instantActivate);
  REFLECT_FIELD(easeTime);
}
