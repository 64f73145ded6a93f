/*
 * Repairs a skin's HUD sprite sheet in place, filling cells the skin left blank and overwriting
 * coin frames that look unlike their family. RepairHudSheet probes the cell of each named sprite,
 * fills blank ones from a sibling frame on the skin or from the game's own sheet, then compares
 * the coin frames by signature and replaces outliers with the most typical frame. Copies go
 * through CopyRect, which stretches, or CopyRectFitted, which keeps the artwork's proportions.
 * Both write blocks of pixels into the skin, and one upload follows at the end if anything was
 * changed.
 */
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "port/mods/VOMods.h"

namespace {

// The empty-cell probe: an 8 × 8 grid of samples.
constexpr int ProbeGrid = 8;
// One eighth, and the weight below is one sixty-fourth: both follow from `ProbeGrid` and have to
// change with it.
constexpr float ProbeStep = 0.125f;
constexpr float ProbeWeight = 0.015625f;
// Compared with the mean alpha of 64 samples. A single fully opaque sample gives 1/64 = 0.0156,
// which is already enough for the cell not to count as blank.
constexpr float EmptyMeanAlpha = 0.01f;
// Frame numbers are the last four characters of a sprite name.
constexpr size_t FrameSuffix = 4;
constexpr int SigGrid = 12;
constexpr const char* CoinPrefix = "HUD_coin_v02";
// Two frames that differ cannot show which of them is the odd one. The minimum also keeps the
// divisor `coins.size() - 1` above zero.
constexpr size_t MinCoinFamily = 3;
constexpr float MedoidMinScore = 0.4f;
constexpr float OutlierBelow = 0.55f;
constexpr float VisibleAlpha = 0.06f;
// Keeps the division defined when a signature is flat and its variance is zero; the correlation
// then comes out as 0.
constexpr double CorrGuard = 0.000001;
constexpr float SizeGuard = 0.0001f;

bool Alive(const engine::Texture* tex) { return tex != nullptr && tex->NativeHandle() != 0; }

// A sample that cannot be read counts as fully transparent, so in the probe it adds to a cell's
// blankness.
engine::Color Sample(const engine::Texture& tex, float u, float v) {
  return tex.SampleBilinear(u, v).value_or(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

// Pixel span of [lo, hi) in a size: start clamped to 0..size-1, end clamped to minEnd..size.
// A coordinate far outside the sheet, infinite or NaN stops at its edge before it is cast.
void Span(float lo, float hi, int size, int minEndOffset, int& start, int& end) {
  // Floor and ceil widen the span outwards, so a partly covered pixel belongs to it: 0.25 to 0.502
  // of 256 pixels gives 64 to 129. With `minEndOffset` 0 the span may be empty; with 1 it holds at
  // least one pixel.
  const float whole = float(size);
  const auto onSheet = [whole](float at) { return std::fmin(std::fmax(at, 0.0f), whole); };
  start = std::clamp(int(std::floor(onSheet(whole * lo))), 0, std::max(size - 1, 0));
  end = std::clamp(int(std::ceil(onSheet(whole * hi))), start + minEndOffset, std::max(size, start + minEndOffset));
}

// A name's frame number from its last four characters; -1 when they are not a number.
int FrameNumber(const std::string& name) {
  // The name must have at least four characters. With fewer, the subtraction wraps round and
  // `substr` throws; RepairHudSheet passes only longer names.
  const std::string digits = name.substr(name.size() - FrameSuffix);
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

template <class Map>
auto FindNamed(Map& table, const std::string& name) {
  return std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == name; });
}

}  // namespace

// Maps a family of frames to the family that stands in for its blank frames. The family is the
// sprite name without its last four characters, so a blank "idle_v020003" looks for frames of
// "appear_v02".
const std::map<std::string, std::string> VOMods::FAMILY_SUB = {
    {"idle_v02", "appear_v02"},
};

void VOMods::RepairHudSheet(engine::SpriteCollectionData* collection, const std::shared_ptr<engine::Texture>& skin) {
  if (collection == nullptr || !Alive(skin.get())) return;
  const engine::Ref<engine::Texture> skinRef(skin.get());
  if (hudRepaired.contains(skinRef)) return;
  // Marked before the work begins, so a skin for which the repair returns early or throws is not
  // tried again.
  hudRepaired.insert(skinRef);

  engine::Material* material = collection->material.Get();
  if (material == nullptr && !collection->materials.empty()) material = collection->materials.front().Get();
  if (material == nullptr) return;
  std::shared_ptr<engine::Texture> game;
  // The material may already show the skin. A texture saved in `orig` is therefore preferred to
  // the material's current one as the source of the game's artwork.
  if (auto saved = orig.find(engine::Ref<engine::Material>(material)); saved != orig.end()) {
    game = saved->second;
  } else {
    game = material->MainTexture();
  }
  // If the only texture to be found is the skin itself, there is nothing to compare with or copy
  // from.
  if (!Alive(game.get()) || dynamic_cast<const engine::RenderTarget*>(game.get()) != nullptr || game == skin) return;

  std::shared_ptr<engine::Texture> vc;
  try {
    vc = GpuReadableCopy(*game);
    // Cells at the sheet's edge must not pull in pixels from the opposite edge.
    vc->wrapMode = engine::WrapMode::Clamp;
    engine::Texture& s = *skin;

    std::vector<std::pair<std::string, Cell>> rects;
    std::vector<std::pair<std::string, Cell>> blanks;
    for (const engine::SpriteDefinition& def : collection->Definitions()) {
      if (def.name.empty() || def.uvs.size() < 3) continue;
      // The first definition with a name wins; later ones with the same name are neither probed
      // nor filled.
      if (FindNamed(rects, def.name) != rects.end()) continue;
      // Starts inside out, with the minimum at 1 and the maximum at 0, so that the first
      // coordinate within 0..1 sets both.
      Cell cell{1.0f, 1.0f, 0.0f, 0.0f};
      for (const engine::Vec2& uv : def.uvs) {
        cell.uMin = std::min(cell.uMin, uv.x);
        cell.vMin = std::min(cell.vMin, uv.y);
        cell.uMax = std::max(cell.uMax, uv.x);
        cell.vMax = std::max(cell.vMax, uv.y);
      }
      rects.emplace_back(def.name, cell);
      float sum = 0.0f;
      for (int r = 0; r < ProbeGrid; ++r) {
        for (int c = 0; c < ProbeGrid; ++c) {
          // Samples sit in the middle of the grid squares: column 0 at 0.0625 of the cell's width,
          // column 7 at 0.9375. This keeps them off the borders shared with neighbouring cells.
          const float u = cell.uMin + (cell.uMax - cell.uMin) * (float(c) + 0.5f) * ProbeStep;
          const float v = cell.vMin + (cell.vMax - cell.vMin) * (float(r) + 0.5f) * ProbeStep;
          sum += Sample(s, u, v).a;
        }
      }
      if (sum * ProbeWeight < EmptyMeanAlpha) blanks.emplace_back(def.name, cell);
    }

    int toSibling = 0;
    int toVanilla = 0;
    int toMedoid = 0;
    std::set<std::string> fixed;
    for (const auto& [name, cell] : blanks) {
      const std::string base = name.size() > FrameSuffix ? name.substr(0, name.size() - FrameSuffix) : name;
      const Cell* sibling = nullptr;
      if (auto sub = FAMILY_SUB.find(base); sub != FAMILY_SUB.end()) {
        // Picks the filled sibling with the highest frame number. FrameNumber gives -1 for a name
        // without digits at its end, and since the comparison is strict such a frame is never
        // chosen.
        int best = -1;
        for (const auto& [other, otherCell] : rects) {
          if (other.size() <= FrameSuffix || FindNamed(blanks, other) != blanks.end()) continue;
          if (other.substr(0, other.size() - FrameSuffix) != sub->second) continue;
          const int number = FrameNumber(other);
          if (number > best) {
            best = number;
            // Points into `rects`, which no longer grows after the loop above; adding entries from
            // here on could leave this pointer and those in `coins` dangling.
            sibling = &otherCell;
          }
        }
      }
      if (sibling != nullptr) {
        // The game's cell serves as reference here: it tells where in the cell the artwork should
        // sit and how large it may be.
        CopyRectFitted(s, cell, *vc, s, *sibling);
        ++toSibling;
      } else {
        // Both sheets use the same UV layout, so the cell is its own source rectangle even when
        // the sheets differ in pixel size.
        CopyRect(s, cell, *vc, cell);
        ++toVanilla;
      }
      fixed.insert(name);
    }

    std::vector<const std::pair<std::string, Cell>*> coins;
    for (const auto& entry : rects) {
      // Cells filled just now are left out, so that borrowed artwork has no say in what the skin's
      // coins look like.
      if (entry.first.starts_with(CoinPrefix) && !fixed.contains(entry.first)) coins.push_back(&entry);
    }
    if (coins.size() >= MinCoinFamily) {
      std::vector<std::vector<float>> sigs;
      sigs.reserve(coins.size());
      for (const auto* coin : coins) {
        const Cell& c = coin->second;
        sigs.push_back(RectSig(s, c.uMin, c.vMin, c.uMax, c.vMax, SigGrid));
      }
      int medoid = -1;
      // Below the lowest possible correlation of -1, so the first frame with a real score is
      // taken.
      float bestScore = -2.0f;
      for (size_t a = 0; a < coins.size(); ++a) {
        float sum = 0.0f;
        for (size_t b = 0; b < coins.size(); ++b) {
          if (b != a) sum += SigCorr(sigs[a], sigs[b]);
        }
        // Mean likeness to the other frames. With correlations AB 0.9, AC 0.2 and BC 0.3 the means
        // are A 0.55, B 0.6 and C 0.25. B becomes the medoid, C at 0.3 is replaced by it, and A at
        // 0.9 stays.
        const float score = sum / float(coins.size() - 1);
        if (score > bestScore) {
          bestScore = score;
          medoid = int(a);
        }
      }
      // When even the best frame bears little likeness to the rest, the family has no common look
      // and is left alone.
      if (medoid >= 0 && bestScore >= MedoidMinScore) {
        for (size_t b = 0; b < coins.size(); ++b) {
          if (int(b) == medoid || SigCorr(sigs[b], sigs[size_t(medoid)]) >= OutlierBelow) continue;
          CopyRect(s, coins[b]->second, s, coins[size_t(medoid)]->second);
          ++toMedoid;
        }
      }
    }

    if (toSibling + toVanilla + toMedoid >= 1) {
      s.Upload(false);
      engine::Log::Info(engine::Format(
          "VOMODS hud sheet repair: {0} blank->skin-sibling, {1} blank->vanilla, {2} outlier->medoid", toSibling,
          toVanilla, toMedoid));
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOMODS hud repair err: ") + e.what());
  }
  // Stands after the catch so that the temporary copy is released on failure too; it is null if
  // making the copy threw.
  if (vc && Alive(vc.get())) vc->Release();
}

// Samples an n by n grid and stores four values per point, 576 for a grid of 12. Colour is
// multiplied by alpha so that colour hidden in transparent pixels does not count. SigCorr compares
// by position, so both signatures must use the same n.
std::vector<float> VOMods::RectSig(const engine::Texture& texture, float uMin, float vMin, float uMax, float vMax,
                                   int n) {
  std::vector<float> sig;
  if (n <= 0) return sig;
  sig.reserve(size_t(4) * size_t(n) * size_t(n));
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k < n; ++k) {
      const float u = uMin + (uMax - uMin) * (float(k) + 0.5f) / float(n);
      const float v = vMin + (vMax - vMin) * (float(j) + 0.5f) / float(n);
      const engine::Color c = Sample(texture, u, v);
      sig.insert(sig.end(), {c.r * c.a, c.g * c.a, c.b * c.a, c.a});
    }
  }
  return sig;
}

// Pearson correlation, from about -1 to 1. An even change of brightness or contrast does not lower
// it: {1, 2, 3} against {2, 4, 6} gives 4 / (sqrt(2 * 8) + guard), just under 1.
float VOMods::SigCorr(const std::vector<float>& a, const std::vector<float>& b) {
  const size_t m = a.size();
  // A shorter b would be read past its end; such a pair has nothing to compare.
  if (m == 0 || b.size() < m) return 0.0f;
  double sumA = 0.0;
  double sumB = 0.0;
  for (size_t i = 0; i < m; ++i) {
    sumA += a[i];
    sumB += b[i];
  }
  const double meanA = sumA / double(m);
  const double meanB = sumB / double(b.size());
  double cov = 0.0;
  double va = 0.0;
  double vb = 0.0;
  for (size_t i = 0; i < m; ++i) {
    const double da = a[i] - meanA;
    const double db = b[i] - meanB;
    cov += da * db;
    va += da * da;
    vb += db * db;
  }
  return float(cov / (std::sqrt(va * vb) + CorrGuard));
}

// Stretches the source cell over the destination cell, ignoring proportions. The block is sampled
// in full before it is written, so source and destination may be the same texture. An empty
// destination span writes nothing.
void VOMods::CopyRect(engine::Texture& destination, Cell d, const engine::Texture& source, Cell s) {
  const int width = destination.Width();
  const int height = destination.Height();
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  Span(d.uMin, d.uMax, width, 0, x0, x1);
  const int w = x1 - x0;
  if (w <= 0) return;
  Span(d.vMin, d.vMax, height, 0, y0, y1);
  const int h = y1 - y0;
  if (h <= 0) return;
  std::vector<engine::Color32> block(size_t(w) * size_t(h));
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      const float u = s.uMin + (s.uMax - s.uMin) * (float(j) + 0.5f) / float(w);
      const float v = s.vMin + (s.vMax - s.vMin) * (float(i) + 0.5f) / float(h);
      block[size_t(i) * size_t(w) + size_t(j)] = engine::Color32::FromColor(Sample(source, u, v));
    }
  }
  (void)destination.WriteBlock(x0, y0, w, h, block);
}

// Finds the visible part of a cell, as fractions of that cell and not of the sheet. In a cell 10
// pixels wide with visible columns 2 to 5, the box runs from 0.2 to 0.6. Returns false, with the
// box covering the whole cell, when the pixels cannot be read or none is visible.
bool VOMods::AlphaBBox(const engine::Texture& texture, float uMin, float vMin, float uMax, float vMax, Cell& box) {
  box = Cell{0.0f, 0.0f, 1.0f, 1.0f};
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  Span(uMin, uMax, texture.Width(), 1, x0, x1);
  Span(vMin, vMax, texture.Height(), 1, y0, y1);
  const int w = x1 - x0;
  const int h = y1 - y0;
  const auto pixels = texture.ReadBlock(x0, y0, w, h);
  if (!pixels) return false;
  int minX = w;
  int minY = h;
  int maxX = -1;
  int maxY = -1;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      if ((*pixels)[size_t(row) * size_t(w) + size_t(col)].ToColor().a <= VisibleAlpha) continue;
      minX = std::min(minX, col);
      maxX = std::max(maxX, col);
      minY = std::min(minY, row);
      maxY = std::max(maxY, row);
    }
  }
  if (maxX < 0) return false;
  box = Cell{float(minX) / float(w), float(minY) / float(h), float(maxX + 1) / float(w), float(maxY + 1) / float(h)};
  return true;
}

// Scales the visible artwork of `sr` to fit the area that the reference's artwork fills in `dr`,
// centred and with its proportions kept. The reference is read at the destination's coordinates,
// so the two must share a layout.
void VOMods::CopyRectFitted(engine::Texture& destination, Cell dr, const engine::Texture& reference,
                            const engine::Texture& source, Cell sr) {
  Cell rb;
  if (!AlphaBBox(reference, dr.uMin, dr.vMin, dr.uMax, dr.vMax, rb)) rb = Cell{0.0f, 0.0f, 1.0f, 1.0f};
  Cell sb;
  if (!AlphaBBox(source, sr.uMin, sr.vMin, sr.uMax, sr.vMax, sb)) sb = Cell{0.0f, 0.0f, 1.0f, 1.0f};

  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  Span(dr.uMin, dr.uMax, destination.Width(), 1, x0, x1);
  Span(dr.vMin, dr.vMax, destination.Height(), 1, y0, y1);
  const int w = x1 - x0;
  const int h = y1 - y0;

  const float boxW = (rb.uMax - rb.uMin) * float(w);
  const float boxH = (rb.vMax - rb.vMin) * float(h);
  const float srcW = (sr.uMax - sr.uMin) * float(source.Width()) * (sb.uMax - sb.uMin);
  const float srcH = (sr.vMax - sr.vMin) * float(source.Height()) * (sb.vMax - sb.vMin);
  const float aspect = srcW / std::max(srcH, SizeGuard);
  const float limit = boxW / std::max(aspect, SizeGuard);
  // Tries the full width first and falls back to the full height. Square artwork in a 40 by 20 box
  // would need a height of 40, so it becomes 20 by 20 with 10 pixels free on either side. Artwork
  // of 4:1 fits as 40 by 10.
  float fitW = boxW;
  float fitH = limit;
  if (limit > boxH) {
    fitH = boxH;
    fitW = boxH * aspect;
  }
  const float offX = rb.uMin * float(w) + (boxW - fitW) * 0.5f;
  const float offY = rb.vMin * float(h) + (boxH - fitH) * 0.5f;
  fitW = std::max(fitW, SizeGuard);
  fitH = std::max(fitH, SizeGuard);

  // Pixels outside the fitted area stay transparent and are written as well, which clears whatever
  // the cell held before.
  std::vector<engine::Color32> block(size_t(w) * size_t(h), engine::Color32(0, 0, 0, 0));
  for (int i = 0; i < h; ++i) {
    const float ty = (float(i) + 0.5f - offY) / fitH;
    if (ty < 0.0f || ty >= 1.0f) continue;
    for (int j = 0; j < w; ++j) {
      const float tx = (float(j) + 0.5f - offX) / fitW;
      if (tx < 0.0f || tx >= 1.0f) continue;
      // Goes from the fitted area to the visible box within the source cell, and from there to
      // sheet coordinates.
      const float u = sr.uMin + (sb.uMin + (sb.uMax - sb.uMin) * tx) * (sr.uMax - sr.uMin);
      const float v = sr.vMin + (sb.vMin + (sb.vMax - sb.vMin) * ty) * (sr.vMax - sr.vMin);
      block[size_t(i) * size_t(w) + size_t(j)] = engine::Color32::FromColor(Sample(source, u, v));
    }
  }
  (void)destination.WriteBlock(x0, y0, w, h, block);
}
