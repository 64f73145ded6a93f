/*
 * Answers time queries and settings from the clock record held by Runtime, keeping no state of its
 * own. Delta and the Now pair switch to the fixed-step values while the record's inPhysics flag is
 * set. The fixed step and the time scale are checked before they are stored, and a refused value
 * leaves the old one in place.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
Runtime::Clocks& Clocks() { return Runtime::Get().time; }
}  // namespace

float Time::Delta() {
  const auto& t = Clocks();
  return float(t.inPhysics ? t.fixedDelta : t.delta);
}
float Time::UnscaledDelta() { return float(Clocks().unscaledDelta); }
float Time::FixedDelta() { return float(Clocks().fixedDelta); }

void Time::SetFixedDelta(float seconds) {
  // The negated comparison refuses NaN too, since NaN > 0 is false; isfinite then catches
  // infinity.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::Error("The fixed step must be a positive number of seconds");
    return;
  }
  Clocks().fixedDelta = seconds;
}

float Time::SmoothDelta() { return float(Clocks().smoothDelta); }
float Time::Now() { return float(NowDouble()); }
double Time::NowDouble() {
  const auto& t = Clocks();
  return t.inPhysics ? t.fixedNow : t.now;
}
float Time::UnscaledNow() { return float(Clocks().unscaledNow); }
double Time::UnscaledNowDouble() { return Clocks().unscaledNow; }
float Time::RealTime() { return float(Runtime::Get().RealTime()); }
double Time::RealTimeDouble() { return Runtime::Get().RealTime(); }
// Reads the frame clock even inside the physics phase: now 12.5 with levelStart 10 gives 2.5.
float Time::LevelTime() { return float(Clocks().now - Clocks().levelStart); }
int Time::FrameCount() { return Clocks().frameCount; }
float Time::TimeScale() { return Clocks().timeScale; }

void Time::SetTimeScale(float scale) {
  if (!(scale >= 0) || !std::isfinite(scale)) {
    Log::Error("The time scale must be a finite number of at least 0; " + std::to_string(scale) + " refused");
    return;
  }
  Clocks().timeScale = scale;
}

int Time::TargetFrameRate() { return Clocks().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Clocks().targetFrameRate = fps; }
int Time::VSyncCount() { return Clocks().vSyncCount; }
void Time::SetVSyncCount(int count) { Clocks().vSyncCount = count; }
bool Time::InPhysicsStep() { return Clocks().inPhysics; }

}  // namespace engine
