#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

// A developer overlay that times named code sections and shows the frame figures every 5 s of
// game time. Sections are opened and closed with Begin and End in pairs.
class CodeProfiler : public engine::Component {
 public:
  struct ProfilerRecording {
    std::string id;
    int count = 0;
    // Seconds of real time.
    float startTime = 0.0f;
    float accumulatedTime = 0.0f;
    bool started = false;
  };

  static void Begin(const std::string& id);
  static void End(const std::string& id);

  // Ordered by name, so the table reads the same every time.
  static inline std::map<std::string, ProfilerRecording> recordings;

  float startTime = 0.0f;
  float nextOutputTime = 5.0f;
  int numFrames = 0;
  std::string displayText;
  engine::Rect displayRect = engine::Rect(10.0f, 10.0f, 460.0f, 300.0f);

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnGui() override;
};
