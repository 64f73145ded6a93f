// Loaders of the render assets that scene files name with {"asset": "path"}: each file is a
// JSON record read by the registry's one record reader (members left out keep the values
// below). Sizes and indices out of range refuse the asset with one error naming the member.
//
//   texture        {"width": 64, "height": 32}  (pixels start transparent black), or
//                  {"picture": "assets/Sheet.png"}: a PNG under the data folder, whose own size
//                  wins (the same 8192 cap, checked from its header)
//   sprite         {"texture": "assets/Sheet.json", "rect": {"x", "y", "width", "height"},
//                   "pivot": {"x": 0.5, "y": 0.5}, "pixelsPerUnit": 100}
//   mesh           {"vertices": [{"x", "y", "z"}], "uv": [...], "colors": [...], "triangles": [...]}
//   material       {"shader": "Sprites/Default", "keywords": ["A"], "floats": [{"name", "value"}],
//                   "colors": [{"name", "value": {"r", "g", "b", "a"}}], "renderQueue": -1}
//   render target  {"width": 320, "height": 180, "depthBits": 0, "cpuPixels": false}

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TextData.h"

namespace {

// The cap on decoded picture sizes, applied to sizes from data too.
constexpr int MaxTextureSide = 8192;

// A non-empty picture makes the loader ignore width and height altogether. Without one, the zero
// defaults fail the range check, so a record that gives neither a picture nor a size is refused.
struct TextureFile {
  int width = 0;
  int height = 0;
  std::string picture;
};

// rect is in texture pixels, as LoadSprite compares its edges with the texture's width and height.
struct SpriteFile {
  std::string texture;
  engine::Rect rect;
  engine::Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
};

// uv and colors run parallel to vertices or stay empty. triangles holds indices into vertices,
// three for each triangle.
struct MeshFile {
  std::vector<engine::Vec3> vertices;
  std::vector<engine::Vec2> uv;
  std::vector<engine::Color> colors;
  std::vector<int> triangles;
};

// One entry of the material's floats list. Entries are applied in list order, so when a name
// appears twice the later value is set last.
struct NamedFloat {
  std::string name;
  float value = 0.0f;
};

struct NamedColor {
  std::string name;
  engine::Color value;
};

// renderQueue is handed to the material even when the file leaves it out, as -1.
struct MaterialFile {
  std::string shader;
  std::vector<std::string> keywords;
  std::vector<NamedFloat> floats;
  std::vector<NamedColor> colors;
  int renderQueue = -1;
};

struct RenderTargetFile {
  int width = 0;
  int height = 0;
  int depthBits = 0;
  bool cpuPixels = false;
};

// Members missing from the JSON keep what `out` already holds, so callers pass a freshly built
// record. A failed read puts the asset's kind and name in front of the reader's own message.
template <class T>
bool ReadFile(const engine::TextData& source, const char* what, T& out, std::string& error) {
  const engine::JsonReadResult read = engine::Json::Read(source.Text(), out);
  if (read) return true;
  error = engine::Format("{0} asset \"{1}\": {2}", what, source.name, read.message);
  return false;
}

// Both ends are allowed: 1 and 8192 pass, 0 and 8193 fill `error`. A member left out of the file
// arrives here as 0 and is refused the same way.
bool SideInRange(const engine::TextData& source, const char* what, const char* member, int value, std::string& error) {
  if (value >= 1 && value <= MaxTextureSide) return true;
  error = engine::Format("{0} asset \"{1}\": \"{2}\" must be 1 to {3}, got {4}", what, source.name, member,
                         MaxTextureSide, value);
  return false;
}

// Takes one of two routes: a named picture is decoded and sets the size, otherwise the record's
// width and height do. On failure the result is null and `error` tells why, as with the other
// loaders here.
std::unique_ptr<engine::Object> LoadTexture(const engine::TextData& source, std::string& error) {
  TextureFile file;
  if (!ReadFile(source, "Texture", file, error)) return nullptr;
  if (!file.picture.empty()) {
    // Read as raw bytes through the store, so the path goes through its safe join; the bytes
    // are not kept as an asset of their own beyond the store's next release pass.
    const engine::TextData* picture = engine::Assets::Text(file.picture);
    if (picture == nullptr) {
      error = engine::Format("Texture asset \"{0}\": picture \"{1}\" cannot be read", source.name, file.picture);
      return nullptr;
    }
    std::string why;
    std::optional<engine::PngImage> image = engine::DecodePngImage(picture->Bytes(), &why);
    if (!image) {
      error = engine::Format("Texture asset \"{0}\": picture \"{1}\": {2}", source.name, file.picture, why);
      return nullptr;
    }
    // The texture is built at the decoded size first, then the decoded bytes replace its buffer,
    // so size and pixels agree.
    auto texture = std::make_unique<engine::Texture>(image->width, image->height);
    texture->PixelData() = std::move(image->rgba);
    return texture;
  }
  // The second check is skipped when the first fails, so `error` names width alone if both sides
  // are bad.
  if (!SideInRange(source, "Texture", "width", file.width, error) ||
      !SideInRange(source, "Texture", "height", file.height, error)) {
    return nullptr;
  }
  return std::make_unique<engine::Texture>(file.width, file.height);
}

// Loading a sprite may load its texture too, through the store. That has to come before the rect
// check, which needs the texture's real size.
std::unique_ptr<engine::Object> LoadSprite(const engine::TextData& source, std::string& error) {
  SpriteFile file;
  if (!ReadFile(source, "Sprite", file, error)) return nullptr;
  if (file.texture.empty()) {
    error = engine::Format("Sprite asset \"{0}\": \"texture\" names no texture", source.name);
    return nullptr;
  }
  // The store keeps the texture; the sprite's registered texture field keeps it in use.
  engine::Texture* texture = engine::Assets::Load<engine::Texture>(file.texture);
  if (texture == nullptr) {
    error = engine::Format("Sprite asset \"{0}\": texture \"{1}\" cannot be loaded", source.name, file.texture);
    return nullptr;
  }
  // Sprite::Create's checks, told as one error of this file.
  if (!(file.pixelsPerUnit > 0.0f)) {
    error = engine::Format("Sprite asset \"{0}\": \"pixelsPerUnit\" must be above 0, got {1}", source.name,
                           file.pixelsPerUnit);
    return nullptr;
  }
  const engine::Rect& r = file.rect;
  // Written as the negation of a good rect, so a NaN member is refused as well, because
  // comparisons with NaN are false. Touching the far edge is fine: on a texture 64 wide, x 32 with
  // width 32 passes and width 33 does not. A rect of zero size passes too.
  if (!(r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.XMax() <= float(texture->Width()) &&
        r.YMax() <= float(texture->Height()))) {
    error = engine::Format("Sprite asset \"{0}\": \"rect\" lies outside texture \"{1}\" of {2}x{3}", source.name,
                           file.texture, texture->Width(), texture->Height());
    return nullptr;
  }
  return std::make_unique<engine::Sprite>(texture, file.rect, file.pivot, file.pixelsPerUnit);
}

// Checks the whole record before building anything, so a refused file leaves no half-filled mesh
// behind.
std::unique_ptr<engine::Object> LoadMesh(const engine::TextData& source, std::string& error) {
  MeshFile file;
  if (!ReadFile(source, "Mesh", file, error)) return nullptr;
  const size_t n = file.vertices.size();
  // With 4 vertices, uv may hold 0 or 4 entries; 3 would leave a vertex without its own
  // coordinate.
  if ((!file.uv.empty() && file.uv.size() != n) || (!file.colors.empty() && file.colors.size() != n)) {
    error = engine::Format("Mesh asset \"{0}\": \"uv\" and \"colors\" must be empty or have one entry per vertex",
                           source.name);
    return nullptr;
  }
  // Seven indices make two triangles and leave one over (7 % 3 = 1), so they are refused. An empty
  // list passes.
  if (file.triangles.size() % 3 != 0) {
    error = engine::Format("Mesh asset \"{0}\": \"triangles\" must hold whole triangles, got {1} indices", source.name,
                           file.triangles.size());
    return nullptr;
  }
  for (size_t i = 0; i < file.triangles.size(); ++i) {
    // With 4 vertices the indices 0 to 3 pass, while -1 and 4 are refused. Without vertices every
    // index is refused, and the error names the first bad one by its place in the list.
    if (file.triangles[i] < 0 || size_t(file.triangles[i]) >= n) {
      error = engine::Format("Mesh asset \"{0}\": \"triangles[{1}]\" is {2}, outside the {3} vertices", source.name, i,
                             file.triangles[i], n);
      return nullptr;
    }
  }
  auto mesh = std::make_unique<engine::Mesh>();
  // The lists are moved out of the record, so the checks that read them must stay above this
  // point. The result of SetTriangles is dropped because the indices were checked there.
  mesh->SetVertices(std::move(file.vertices));
  mesh->SetUv(std::move(file.uv));
  mesh->SetColors(std::move(file.colors));
  (void)mesh->SetTriangles(std::move(file.triangles));
  return mesh;
}

// The shader must already be known by name when the material loads; the built-in ones are defined
// at the render module's start.
std::unique_ptr<engine::Object> LoadMaterial(const engine::TextData& source, std::string& error) {
  MaterialFile file;
  if (!ReadFile(source, "Material", file, error)) return nullptr;
  std::shared_ptr<engine::Shader> shader = engine::Shader::TryFind(file.shader);
  if (!shader) {
    error = engine::Format("Material asset \"{0}\": \"shader\" names no shader: \"{1}\"", source.name, file.shader);
    return nullptr;
  }
  auto material = std::make_unique<engine::Material>(shader);
  // Keywords, floats and colours go in by file order, after the constructor has taken the shader.
  for (const std::string& keyword : file.keywords) material->EnableKeyword(keyword);
  for (const NamedFloat& f : file.floats) material->SetFloat(f.name, f.value);
  for (const NamedColor& c : file.colors) material->SetColor(c.name, c.value);
  material->SetRenderQueue(file.renderQueue);
  return material;
}

// Returns a target that is not created yet: it has no native handle until Create runs, which
// DrawQuads and the blits call when they need it.
std::unique_ptr<engine::Object> LoadRenderTarget(const engine::TextData& source, std::string& error) {
  RenderTargetFile file;
  if (!ReadFile(source, "Render target", file, error)) return nullptr;
  if (!SideInRange(source, "Render target", "width", file.width, error) ||
      !SideInRange(source, "Render target", "height", file.height, error)) {
    return nullptr;
  }
  // The constructor would log an odd depth and go on with 0; an asset with one is refused here
  // instead.
  if (file.depthBits != 0 && file.depthBits != 16 && file.depthBits != 24 && file.depthBits != 32) {
    error = engine::Format("Render target asset \"{0}\": \"depthBits\" must be 0, 16, 24 or 32, got {1}", source.name,
                           file.depthBits);
    return nullptr;
  }
  auto target = std::make_unique<engine::RenderTarget>(file.width, file.height, file.depthBits);
  // Has to be set before Create, which copies the flag to decide whether the pixels are readable.
  target->cpuPixels = file.cpuPixels;
  return target;
}

// The constant exists for its initialiser, which registers the loaders during static
// initialisation. Each is keyed by the type it makes, so a new asset type needs its own line here.
const bool loadersRegistered = [] {
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::Texture)), &LoadTexture);
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::Sprite)), &LoadSprite);
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::Mesh)), &LoadMesh);
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::Material)), &LoadMaterial);
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::RenderTarget)), &LoadRenderTarget);
  return true;
}();

}  // namespace

// The field names are the JSON member names, so renaming one changes the file format.
REFLECT_RECORD_NAMED(TextureFile, "TextureFile") {
  REFLECT_FIELD(width);
  REFLECT_FIELD(height);
  REFLECT_FIELD(picture);
}

// Defaults come from SpriteFile itself; a file without pivot gets 0.5, 0.5.
REFLECT_RECORD_NAMED(SpriteFile, "SpriteFile") {
  REFLECT_FIELD(texture);
  REFLECT_FIELD(rect);
  REFLECT_FIELD(pivot);
  REFLECT_FIELD(pixelsPerUnit);
}

// Lengths and indices are not checked at this level; LoadMesh compares the lists once all are
// read.
REFLECT_RECORD_NAMED(MeshFile, "MeshFile") {
  REFLECT_FIELD(vertices);
  REFLECT_FIELD(uv);
  REFLECT_FIELD(colors);
  REFLECT_FIELD(triangles);
}

// Describes the elements of MaterialFile's floats list, which the reader needs to fill that list.
REFLECT_RECORD_NAMED(NamedFloat, "MaterialFile.NamedFloat") {
  REFLECT_FIELD(name);
  REFLECT_FIELD(value);
}

REFLECT_RECORD_NAMED(NamedColor, "MaterialFile.NamedColor") {
  REFLECT_FIELD(name);
  REFLECT_FIELD(value);
}

// floats and colors are lists of name and value records, not JSON objects keyed by property name.
REFLECT_RECORD_NAMED(MaterialFile, "MaterialFile") {
  REFLECT_FIELD(shader);
  REFLECT_FIELD(keywords);
  REFLECT_FIELD(floats);
  REFLECT_FIELD(colors);
  REFLECT_FIELD(renderQueue);
}

// Describes the members only; LoadRenderTarget holds the limits on sizes and depth.
REFLECT_RECORD_NAMED(RenderTargetFile, "RenderTargetFile") {
  REFLECT_FIELD(width);
  REFLECT_FIELD(height);
  REFLECT_FIELD(depthBits);
  REFLECT_FIELD(cpuPixels);
}
