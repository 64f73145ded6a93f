// A cinematic's video description: the sidecar of a streaming video file, read when the
// cinematics library prepares the video. Whatever the text, the player either plays a video of
// a positive, finite length or reports neither loading nor playing.

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshDraw.h"
#include "engine/video/MoviePlayer.h"
#include "presentation/Cinematics/CinematicVideoPlayer.h"
#include "presentation/Cinematics/CinematicVideoPlayerConfig.h"
#include "presentation/Cinematics/CinematicVideoReference.h"
#include "presentation/Cinematics/EmbeddedCinematicVideoPlayer.h"
#include "tests/fuzz/FuzzSupport.h"

using Tolvane::Cinematics::CinematicVideoFaderStyles;
using Tolvane::Cinematics::CinematicVideoPlayer;
using Tolvane::Cinematics::CinematicVideoPlayerConfig;
using Tolvane::Cinematics::CinematicVideoReference;
using Tolvane::Cinematics::EmbeddedCinematicVideoPlayer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  // The video file itself holds a single byte; the fuzz input goes into the JSON sidecar beside
  // it. Both are written before the restart.
  const uint8_t marker[] = {'v'};
  fuzz.WriteData("streaming/Fuzz.webm", fuzzsupport::Bytes(marker, sizeof marker));
  fuzz.WriteData("streaming/Fuzz.webm.json", fuzzsupport::Bytes(data, size));
  fuzz.Restart();
  // The player's config receives only a raw pointer to this reference, so it is declared before
  // the player and destroyed after it.
  auto reference = std::make_unique<CinematicVideoReference>();
  reference->name = "Fuzz";
  engine::SceneObject& object = engine::SceneObject::Create("Quad");
  auto& quad = object.AddComponent<engine::MeshDraw>();
  std::unique_ptr<CinematicVideoPlayer> player = CinematicVideoPlayer::Create(CinematicVideoPlayerConfig(
      reference.get(), engine::Ref<engine::MeshDraw>(&quad), engine::Ref<engine::SoundSource>(),
      CinematicVideoFaderStyles::Black, 1.0f));
  player->Play();
  // Each round runs an engine frame before the player's own Tick, giving loading several chances
  // to finish or fail.
  for (int frame = 0; frame < 4; ++frame) {
    fuzz.RunFrames(1);
    player->Tick();
  }
  // The cast is unchecked and relies on Create returning the embedded player for this config.
  const auto& embedded = static_cast<const EmbeddedCinematicVideoPlayer&>(*player);
  if (embedded.HasFailed()) {
    if (player->IsLoading() || player->IsPlaying()) fuzzsupport::Violated("a failed video still loads or plays");
  } else if (const engine::MoviePlayer* component = embedded.VideoComponent()) {
    const double length = component->Length();
    // Written as a negated comparison so that NaN is caught too: NaN > 0.0 is false. Infinity
    // passes that half and is stopped by isfinite.
    if (!(length > 0.0) || !std::isfinite(length)) fuzzsupport::Violated("a video of no length was accepted");
    if (!std::isfinite(player->CurrentTime())) fuzzsupport::Violated("the video time is not a number");
  }
  player->Dispose();
  player.reset();
  // One more frame runs after the player is gone, so teardown is exercised within the same input.
  fuzz.RunFrames(1);
  return 0;
}
