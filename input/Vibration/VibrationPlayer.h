#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "input/Vibration/VibrationData.h"
#include "input/Vibration/VibrationMotors.h"

class VibrationDataAsset;
class VibrationEmission;

// A vibration placed on a scene object, played by code, by state-machine actions or, with
// `playAutomatically`, whenever the object is enabled (but never on the copies the object
// pool makes while filling itself). Keeps at most one emission; disabling stops it.
class VibrationPlayer : public engine::Component {
 public:
  ::VibrationData data;
  engine::Ref<VibrationDataAsset> vibrationDataAsset;
  VibrationTarget target;
  bool playAutomatically = false;
  bool isLooping = false;
  bool isRealtime = false;
  std::string vibrationTag;

  void Play();
  void Stop();

  const ::VibrationData& VibrationData() const { return data; }
  // New data with the same three sources as the current changes nothing; other data replaces
  // every field and stops the current emission.
  void VibrationData(const ::VibrationData& value);
  VibrationTarget Target() const { return target; }
  // Retargets a live emission too.
  void Target(VibrationTarget value);
  bool PlayAutomatically() const { return playAutomatically; }
  void PlayAutomatically(bool value) { playAutomatically = value; }
  bool IsLooping() const { return isLooping; }
  void IsLooping(bool value);
  const std::string& VibrationTag() const { return vibrationTag; }
  void VibrationTag(const std::string& value);

  const std::shared_ptr<VibrationEmission>& Emission() const { return emission; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<VibrationEmission> emission;
};
