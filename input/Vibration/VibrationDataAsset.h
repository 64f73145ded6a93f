#pragma once

#include <string>

#include "engine/core/Object.h"
#include "input/Vibration/VibrationData.h"

// A vibration kept as a data asset. A disabled asset plays nothing wherever it is used.
//
// Files are JSON records of the fields; the references inside `vibrationData`
// ("gamepadVibration", "highFidelityVibration", "ps5Vibration") take {"asset": "path"} and are
// loaded through the asset store. A reference that does not load stays empty, with the
// store's error logged.
class VibrationDataAsset : public engine::Object {
 public:
  ::VibrationData vibrationData;
  bool disable = false;
  std::string comments;

  // The data, or empty data while disabled.
  ::VibrationData VibrationData() const { return disable ? ::VibrationData() : vibrationData; }
  void SetData(const ::VibrationData& data) { vibrationData = data; }

  // An asset reference used as data: empty for a missing or disabled asset.
  static ::VibrationData ToData(const VibrationDataAsset* asset) {
    return asset != nullptr ? asset->VibrationData() : ::VibrationData();
  }
};
