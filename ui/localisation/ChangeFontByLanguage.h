#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/localisation/Localization/LanguageCode.h"

namespace engine {
class FontAsset;
class Material;
class TextLabel;
}  // namespace engine

// Gives its object's text label the font and font size of the current language: the five
// languages with fonts of their own get theirs (and a size from the label's kind of text), the
// others the default font at the size the label was authored with.
class ChangeFontByLanguage : public engine::Component {
 public:
  enum class FontScaleLangTypes : int {
    None = 0,
    AreaName = 1,
    SubAreaName = 2,
    WideMap = 3,
    CreditsTitle = 4,
    ExcerptAuthor = 5,
  };

  // Sizes for the languages that need another one; none keeps the authored size. In data a
  // size of 0 or less (or not a number) stands for none, since a font size is always positive.
  struct FontScaleLang {
    std::optional<float> fontSizeJA;
    std::optional<float> fontSizeRU;
    std::optional<float> fontSizeZH;
    std::optional<float> fontSizeZH_TW;
    std::optional<float> fontSizeKO;

    float GetJA() const { return fontSizeJA.value_or(0.0f); }
    void SetJA(float size) { fontSizeJA = FromData(size); }
    float GetRU() const { return fontSizeRU.value_or(0.0f); }
    void SetRU(float size) { fontSizeRU = FromData(size); }
    float GetZH() const { return fontSizeZH.value_or(0.0f); }
    void SetZH(float size) { fontSizeZH = FromData(size); }
    float GetZH_TW() const { return fontSizeZH_TW.value_or(0.0f); }
    void SetZH_TW(float size) { fontSizeZH_TW = FromData(size); }
    float GetKO() const { return fontSizeKO.value_or(0.0f); }
    void SetKO(float size) { fontSizeKO = FromData(size); }

   private:
    static std::optional<float> FromData(float size);
  };

  engine::Asset<engine::FontAsset> defaultFont;
  engine::Asset<engine::FontAsset> fontJA;
  engine::Asset<engine::FontAsset> fontRU;
  engine::Asset<engine::FontAsset> fontZH;
  engine::Asset<engine::FontAsset> fontZH_TW;
  engine::Asset<engine::FontAsset> fontKO;
  bool onlyOnStart = false;
  FontScaleLangTypes fontScaleLangType = FontScaleLangTypes::None;
  FontScaleLang fontScaleAreaName{4.5f, 2.8f, 4.5f, 4.5f, 4.5f};
  FontScaleLang fontScaleSubAreaName{std::nullopt, 3.9f, std::nullopt, std::nullopt, std::nullopt};
  FontScaleLang fontScaleWideMap{2.5f, std::nullopt, 3.14f, 3.14f, 2.89f};
  FontScaleLang fontScaleCreditsTitle{std::nullopt, 5.5f, std::nullopt, std::nullopt, std::nullopt};
  FontScaleLang fontScaleExcerptAuthor{4.5f, 4.5f, 4.5f, 4.5f, 4.5f};

  engine::Ref<engine::TextLabel> tmpro;
  float startFontSize = 0.0f;
  engine::Asset<engine::Material> defaultMaterial;

  // Nothing before creation or without a label.
  void SetFont();
  float GetFontScale(Tolvane::Localization::LanguageCode language) const;
  // "JA", "RU", "ZH", "ZH_TW" or "KO"; any other text gives the authored size.
  float GetFontScale(std::string_view languageCode) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

 private:
  void ApplyFont(const engine::Asset<engine::FontAsset>& font);

  bool hasCreated_ = false;
};
