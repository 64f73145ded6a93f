#pragma once

#include <functional>
#include <memory>

namespace engine {

class Texture;

// The render module's frame work and settings: the camera pass, the native plug-in queue,
// the screen size cameras without a target use, and the image-effect support flag.
class Render {
 public:
  // Runs `fn(eventId)` in the plug-in phase of this frame, after the end-of-frame routines,
  // in queue order. Events queued while the queue runs wait for the next frame.
  static void QueuePluginEvent(std::function<void(int)> fn, int eventId);
  static int PendingPluginEvents();

  // Cameras by depth, the compositor's screen layers (when it is on), then the renderers' seen
  // notices. Runs at FramePoint::CameraPass.
  static void RunCameraPass();
  static void RunPluginEvents();

  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);

  // A small opaque white texture shared by full-screen GUI draws (tinted by Gui::color); made
  // on first use, the same one until the engine stops.
  static std::shared_ptr<Texture> WhiteTexture();

  static bool SupportsImageEffects();
  static void SetSupportsImageEffects(bool supported);

  // Everything back to a fresh engine's state (module start and stop).
  static void Reset();
};

}  // namespace engine
