#pragma once

namespace engine {

// The engine's clocks, valid between Engine::Init and Engine::Shutdown.
// Scaled time follows the time scale; unscaled and real time do not. Inside the physics
// phase Delta() answers the fixed step and Now() the physics clock.
class Time {
 public:
  static float Delta();
  static float UnscaledDelta();
  static float FixedDelta();
  static void SetFixedDelta(float seconds);
  static float SmoothDelta();
  static float Now();
  static double NowDouble();
  static float UnscaledNow();
  static double UnscaledNowDouble();
  static float RealTime();
  static double RealTimeDouble();
  // Scaled seconds since the last scene activation.
  static float LevelTime();
  static int FrameCount();
  static float TimeScale();
  // Negative or non-finite scales are refused with an error.
  static void SetTimeScale(float scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int VSyncCount();
  static void SetVSyncCount(int count);
  static bool InPhysicsStep();
};

}  // namespace engine
