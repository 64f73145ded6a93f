#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Machine;
class TextLabel;
class Variant;
}  // namespace engine

// Shows a conversation one page at a time on the text label of its object, optionally typing
// each page out, and tells the "Dialogue Page Control" machine beside it when a page or the
// conversation has ended. Scene machines call its operations by name.
class DialogueBox final : public engine::Component {
 public:
  std::string currentConversation;
  int currentPage = 1;  // 1-based
  bool useTypeWriter = false;
  float revealSpeed = 20.0f;  // characters per second
  float normalRevealSpeed = 20.0f;
  engine::Ref<engine::TextLabel> textMesh;
  engine::Ref<engine::Machine> proxyFSM;
  bool typing = false;
  bool fastTyping = false;
  bool hidden = false;

  void StartConversation(std::string_view convName, std::string_view sheetName);
  void SetConversation(std::string_view convName, std::string_view sheetName);
  void ShowPage(int pageNum);
  void ShowNextPage();
  void ShowPrevPage();
  void HideText();
  void SpeedupTypewriter();
  void RestoreTypewriter();
  void ShowNextChar();
  // 1-based character positions of the current page; 0 when the page has no characters.
  int GetFirstCharIndexOnPage();
  int GetLastCharIndexOnPage();
  void PrintPageInfo();
  void PrintPageInfoAll();
  void PrintCurrentConversation();

 protected:
  void OnStart() override;

 private:
  REFLECT_FRIEND;

  int PageCount() const;
  // Raw layout indexes of the current page; false when there is no such page or no text.
  bool CurrentPageRange(int& first, int& last) const;
  void SendEvent(std::string_view eventName);
  void SendEndEvent();
  void StopTypewriter();
  engine::Routine Typewriter();
  // The by-name forms take the conversation and the sheet as a list of two texts.
  void StartConversationByName(const engine::Variant& args);
  void SetConversationByName(const engine::Variant& args);

  engine::RoutineHandle typewriter_;
};
