#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/localisation/FontFallbackBase.h"
#include "ui/localisation/Localization/LanguageCode.h"

// Follows the current language and has every font-fallback asset of `fallbacks` swap its
// font's fallbacks for it. One per scene that needs it; the last created is `instance`.
class FontManager : public engine::Component {
 public:
  using LanguageCode = Tolvane::Localization::LanguageCode;
  using LanguageChangedHandler = engine::Event<LanguageCode>;

  static inline engine::Ref<FontManager> instance;
  // Raised when CurrentLanguage takes a different value.
  static inline LanguageChangedHandler OnLanguageChanged;
  static inline LanguageCode _currentLanguage = LanguageCode::N;

  std::vector<engine::Ref<FontFallbackBase>> fallbacks;
  bool started = false;
  bool hasSetLanguage = false;

  static LanguageCode CurrentLanguage() { return _currentLanguage; }
  // Setting the value it already has does nothing.
  static void CurrentLanguage(LanguageCode value);

  // The handler of the message "ChangedLanguage": follows the language and refreshes every
  // fallback asset in list order, even when the language did not change.
  void ChangedLanguage(LanguageCode newLanguage);
  void ForceUpdate() { ChangedLanguage(CurrentLanguage()); }
  static void ForceUpdateLanguage();

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SetLanguage();
};
