#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GradeMarker;

// A trigger area that switches its marker on while the hero is inside, at once or by growing the
// marker's radii from their shrunk size.
class GradeTrigger : public engine::Component {
 public:
  engine::Ref<GradeMarker> gradeMarker;
  bool instantActivate = false;
  float easeTime = 0.8f;

 protected:
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;
};
