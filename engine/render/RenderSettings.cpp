/*
 * Keeps the ambient colour and intensity in one function-local static, built on first use. The
 * setters store values as given, and Reset replaces the whole with the defaults declared in
 * Ambient.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
struct Ambient {
  Color color{0.2f, 0.2f, 0.2f, 1.0f};
  float intensity = 1.0f;
};
Ambient& TheAmbient() {
  static Ambient ambient;
  return ambient;
}
}  // namespace

Color RenderSettings::AmbientColor() { return TheAmbient().color; }
void RenderSettings::SetAmbientColor(Color color) { TheAmbient().color = color; }
float RenderSettings::AmbientIntensity() { return TheAmbient().intensity; }
void RenderSettings::SetAmbientIntensity(float intensity) { TheAmbient().intensity = intensity; }
void RenderSettings::Reset() { TheAmbient() = Ambient{}; }

}  // namespace engine
