#include "app/SecondDisplay.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/android/Android.h"
#include "engine/android/GpuPlugin.h"
#include "engine/android/VOAux.h"
#include "engine/core/Parse.h"
#include "engine/core/World.h"
#include "engine/platform/Displays.h"
#include "engine/render/Texture.h"

#include "port/companion/VODualScreen.h"

namespace app {

namespace {

constexpr int SecondDisplayIndex = 1;
// The size a texture of the engine may have.
constexpr int LargestSide = 8192;

std::optional<int> Side(std::string_view text) {
  // Digits only: the number parser would also take signs and blanks.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const std::optional<int> value = engine::ParseInt(text);
  if (!value || *value < 1 || *value > LargestSide) return std::nullopt;
  return value;
}

// `frame` scaled whole into width × height with its aspect kept, centred, opaque black around
// it; each output pixel takes the frame's pixel under its centre.
std::shared_ptr<engine::Texture> Fitted(const engine::Texture* frame, int width, int height) {
  auto out = engine::Texture::Create(width, height);
  out->name = "Display 2";
  std::vector<uint8_t>& to = out->PixelData();
  for (std::size_t i = 0; i + 3 < to.size(); i += 4) {
    to[i] = to[i + 1] = to[i + 2] = 0;
    to[i + 3] = 255;
  }
  if (frame == nullptr) return out;
  const std::vector<uint8_t>& from = frame->PixelData();
  const int fw = frame->Width(), fh = frame->Height();
  if (fw <= 0 || fh <= 0 || from.size() != std::size_t(fw) * std::size_t(fh) * 4u) return out;
  // Whole numbers throughout, so the same frame always gives the same picture.
  int drawnWidth = width, drawnHeight = int(int64_t(fh) * width / fw);
  if (drawnHeight > height) {
    drawnHeight = height;
    drawnWidth = int(int64_t(fw) * height / fh);
  }
  const int left = (width - drawnWidth) / 2, bottom = (height - drawnHeight) / 2;
  for (int y = 0; y < drawnHeight; ++y) {
    const int sy = int((int64_t(y) * 2 + 1) * fh / (int64_t(drawnHeight) * 2));
    for (int x = 0; x < drawnWidth; ++x) {
      const int sx = int((int64_t(x) * 2 + 1) * fw / (int64_t(drawnWidth) * 2));
      const std::size_t s = (std::size_t(sy) * std::size_t(fw) + std::size_t(sx)) * 4u;
      const std::size_t d = (std::size_t(bottom + y) * std::size_t(width) + std::size_t(left + x)) * 4u;
      std::copy_n(from.begin() + std::ptrdiff_t(s), 4, to.begin() + std::ptrdiff_t(d));
    }
  }
  return out;
}

// Off Android no plug-in is handed the companion's picture: it is composed here as the
// plug-in would compose what the companion hands it, while the companion's dual screen is on.
std::shared_ptr<engine::Texture> CompanionPicture() {
  if (!VODualScreen::started) return nullptr;
  const std::vector<VODualScreen*> companions = engine::World::FindAll<VODualScreen>(true);
  if (companions.empty() || companions.front()->cfg.dualScreen == 0) return nullptr;
  const std::optional<VODualScreen::BottomFrame> frame = companions.front()->BottomHandOff();
  if (!frame) return nullptr;
  engine::android::GpuSettings settings;
  settings.flip = frame->flip;
  settings.bgFlip = frame->bgFlip;
  settings.dim = frame->dim;
  settings.bgTexture = frame->bgTexture;
  settings.texture = frame->texture;
  settings.width = frame->width;
  settings.height = frame->height;
  return engine::android::GpuPlugin::Compose(settings);
}

}  // namespace

std::optional<DisplaySize> ParseDisplaySize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<int> width = Side(text.substr(0, x));
  const std::optional<int> height = Side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return DisplaySize{*width, *height};
}

void ConnectDisplays(const std::optional<DisplaySize>& second) {
  std::vector<engine::DisplayInfo> displays(1);
  if (second) {
    engine::DisplayInfo info;
    info.systemWidth = info.renderingWidth = second->width;
    info.systemHeight = info.renderingHeight = second->height;
    displays.push_back(info);
  }
  engine::Displays::SetConnected(std::move(displays));
}

std::shared_ptr<engine::Texture> SecondDisplayPicture() {
  if (engine::Displays::Count() <= SecondDisplayIndex) return nullptr;
  const engine::DisplayInfo display = engine::Displays::Get(SecondDisplayIndex);
  std::shared_ptr<engine::Texture> frame;
  if (!engine::android::IsInstalled()) {
    frame = CompanionPicture();
  } else if (engine::android::Aux().Shown()) {
    // A hidden display shows nothing, whatever the plug-in drew on it before.
    frame = engine::android::Gpu().LastFrame();
  }
  return Fitted(frame.get(), display.systemWidth, display.systemHeight);
}

}  // namespace app
