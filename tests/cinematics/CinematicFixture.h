/*
 * Supplies cinematic tests with video files on disk, references and clips in memory, and a quad to
 * play on. UseStreamingFolder has to run before WriteVideo, which builds its paths from the folder
 * stored there. The object owns the references, clips and sounds it hands out, so they are valid
 * only as long as it lives.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/video/MovieClip.h"
#include "presentation/Cinematics/CinematicVideoReference.h"

namespace cinematictest {

// The parts every cinematic test needs: a streaming folder of its own, video files described
// by their sidecars, references to them, and a video quad with a material and a sound source.
class CinematicParts {
 public:
  void UseStreamingFolder(const std::string& persistent) {
    streaming = engine::Files::Combine(persistent, "streaming");
    std::filesystem::create_directories(streaming);
    // This setting belongs to the whole application, so it stays in force after this object is
    // gone.
    engine::App::SetStreamingFolder(streaming);
  }

  // "<name><extension>" in the streaming folder, with its description unless `sidecar` is empty.
  void WriteVideo(const std::string& fileName, const std::string& sidecar) const {
    const std::string path = engine::Files::Combine(streaming, fileName);
    std::ofstream(path) << "not decoded";
    // The description's name keeps the video's extension: "Intro.mp4" gets "Intro.mp4.json". Each
    // stream is a temporary that closes at the end of its statement, so both files are complete on
    // return.
    if (!sidecar.empty()) std::ofstream(path + ".json") << sidecar;
  }

  // Description(60, 30) gives {"length": 60, "fps": 30, "width": 1920, "height": 1080}. The stream
  // writes six significant digits, so 23.976023 becomes 23.976.
  static std::string Description(double length, double fps, int width = 1920, int height = 1080) {
    std::ostringstream text;
    text << R"({"length": )" << length << R"(, "fps": )" << fps << R"(, "width": )" << width << R"(, "height": )"
         << height << "}";
    return text.str();
  }

  Tolvane::Cinematics::CinematicVideoReference& Reference(const std::string& name, float length = 60.0f,
                                                           float fps = 30.0f, int width = 1920, int height = 1080) {
    // The vector holds pointers, so the returned reference stays valid when later calls make it
    // grow.
    auto& made = *references.emplace_back(std::make_unique<Tolvane::Cinematics::CinematicVideoReference>());
    made.name = name;
    made.videoFileLength = length;
    made.videoFileFrameRate = fps;
    made.videoFileWidth = width;
    made.videoFileHeight = height;
    return made;
  }

  engine::MovieClip& Clip(double length, double fps, int width = 1920, int height = 1080) {
    auto& made = *clips.emplace_back(std::make_unique<engine::MovieClip>(length, fps, width, height));
    made.name = "Embedded";
    return made;
  }

  engine::SoundClip& Sound(const std::string& name, double seconds) {
    return *sounds.emplace_back(engine::SoundClip::OfLength(name, seconds, 1000));
  }

  // A quad whose material shows a picture of its own before any video.
  engine::MeshDraw& Quad(const std::string& name = "Video Quad") {
    // `material`, `originalTexture` and `source` describe the latest quad only; a second call
    // replaces them.
    engine::SceneObject& object = engine::SceneObject::Create(name);
    auto& quad = object.AddComponent<engine::MeshDraw>();
    material = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
    originalTexture = std::make_shared<engine::Texture>(4, 4);
    material->SetTexture("_MainTex", originalTexture);
    quad.SetSharedMaterial(material);
    source = &object.AddComponent<engine::SoundSource>();
    return quad;
  }

  std::string streaming;
  std::vector<std::unique_ptr<Tolvane::Cinematics::CinematicVideoReference>> references;
  std::vector<std::unique_ptr<engine::MovieClip>> clips;
  std::vector<std::unique_ptr<engine::SoundClip>> sounds;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Texture> originalTexture;
  // Belongs to the quad's object, and is null until Quad is called.
  engine::SoundSource* source = nullptr;
};

}  // namespace cinematictest
