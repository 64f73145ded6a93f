/*
 * Times two passes of VOMods: the repair of a skin's HUD sheet against the game's own sheet, and
 * the scan that looks for wanted atlases among the loaded textures. Each benchmark starts the
 * engine, builds its textures in code, runs the pass in a loop and shuts the engine down. The
 * passes keep their progress in VOMods' own variables, which outlive a single call, so the loops
 * reset them where an iteration must do the full work again.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "port/mods/VOMods.h"

namespace {

// 2048 / 20 gives cells 102 pixels wide when painted, and leaves a strip of 8 pixels unpainted at
// the far edges.
constexpr int Side = 2048;
constexpr int Grid = 20;  // 400 cells
constexpr int Coins = 30;

// Column and row become a square of 1/20 of the sheet in texture coordinates. The corners are
// listed with u changing first, then v.
engine::SpriteDefinition Cell(const std::string& name, int col, int row) {
  engine::SpriteDefinition d;
  d.name = name;
  const float u0 = float(col) / float(Grid);
  const float v0 = float(row) / float(Grid);
  const float u1 = u0 + 1.0f / float(Grid);
  const float v1 = v0 + 1.0f / float(Grid);
  d.uvs = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
  return d;
}

// 400 cells: 30 coin frames (two of them unlike the rest), an idle cell left empty next to
// appear frames, every tenth other cell empty.
void BM_RepairHudSheet(benchmark::State& state) {
  benchsupport::InitManualEngine();
  auto game = engine::Texture::Create(Side, Side);
  auto skin = engine::Texture::Create(Side, Side);
  skin->wrapMode = engine::WrapMode::Clamp;
  std::vector<engine::SpriteDefinition> defs;
  std::vector<bool> empty;
  // Cells 0 to 29 are coins, 30 is the idle cell, 31 to 33 are appear frames and the rest are
  // plain. Adding 1000 keeps the numbers at four digits, so names sort in index order.
  for (int i = 0; i < Grid * Grid; ++i) {
    std::string name;
    if (i < Coins) {
      name = "HUD_coin_v02" + std::to_string(1000 + i);
    } else if (i == Coins) {
      name = "idle_v020001";
    } else if (i < Coins + 4) {
      name = "appear_v02000" + std::to_string(i - Coins);
    } else {
      name = "cell_" + std::to_string(1000 + i);
    }
    defs.push_back(Cell(name, i % Grid, i / Grid));
    // Cell 30 is empty, and so are 40, 50 and so on up to 390, which makes 37 empty cells.
    empty.push_back(i == Coins || (i > Coins + 3 && i % 10 == 0));
  }
  const int cellSide = Side / Grid;
  for (int i = 0; i < Grid * Grid; ++i) {
    const int x0 = (i % Grid) * cellSide;
    const int y0 = (i / Grid) * cellSide;
    // Cells 3 and 17 are both coins; they get narrow stripes where the others get a diagonal
    // gradient.
    const bool odd = i == 3 || i == 17;
    for (int y = 0; y < cellSide; ++y) {
      for (int x = 0; x < cellSide; ++x) {
        const float a = empty[size_t(i)] ? 0.0f : 1.0f;
        const float shade = odd ? float(x % 7) / 7.0f : float(x + y) / float(2 * cellSide);
        skin->SetPixel(x0 + x, y0 + y, engine::Color(shade, 0.5f, 1.0f - shade, a));
        game->SetPixel(x0 + x, y0 + y, engine::Color(0.3f, shade, 0.2f, 1.0f));
      }
    }
  }
  // This copy lets each iteration start from the same unrepaired pixels. It is put back, and the
  // record of repaired sheets cleared, while the timer is paused.
  const std::vector<uint8_t> pristine = skin->PixelData();
  auto material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
  material->SetMainTexture(game);
  engine::SceneObject& holder = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Hud", true);
  auto& hud = holder.AddComponent<engine::SpriteCollectionData>();
  hud.collectionName = "HUD CLN";
  hud.material = material;
  hud.SetDefinitions(std::move(defs));

  for (auto _ : state) {
    state.PauseTiming();
    skin->PixelData() = pristine;
    VOMods::hudRepaired.clear();
    state.ResumeTiming();
    VOMods::RepairHudSheet(&hud, skin);
  }
  engine::Engine::Shutdown();
}
BENCHMARK(BM_RepairHudSheet)->Unit(benchmark::kMillisecond);

// 500 loaded textures, one of them named after the wanted sheet (already handled).
void BM_AtlasPass(benchmark::State& state) {
  // With 0 the settled flag is cleared before each pass, which measures the scan itself; with 1 it
  // stays set, which measures a pass that has nothing left to do.
  const bool settled = state.range(0) != 0;
  benchsupport::InitManualEngine();
  std::vector<std::shared_ptr<engine::Texture>> textures;
  for (int i = 0; i < 500; ++i) {
    auto t = engine::Texture::Create(64, 64);
    t->name = "Tex_" + std::to_string(i);
    textures.push_back(t);
  }
  auto sheet = engine::Texture::Create(64, 64);
  sheet->name = "VOMODS_tex_0";
  // A file that is not there: the first pass marks the atlas done.
  VOMods::want["tex_0"] = std::make_shared<VOMods::Sheet>(VOMods::Sheet{sheet, "Mod_A", "missing/tex_0.png"});
  // Passes run ahead of the timing until the scan has settled, and the check below rejects the run
  // if eight were not enough.
  for (int i = 0; i < 8; ++i) VOMods::AtlasPass(false);
  if (VOMods::atlasSettled != true) state.SkipWithError("the scan did not settle");

  for (auto _ : state) {
    if (!settled) VOMods::atlasSettled = false;
    VOMods::AtlasPass(false);
  }
  // The wanted sheet was put into a variable that outlives this function, so the mod's state is
  // restored while the engine is still running.
  VOMods::RestoreAll();
  engine::Engine::Shutdown();
}
BENCHMARK(BM_AtlasPass)->Arg(0)->Arg(1)->ArgNames({"settled"});

}  // namespace
