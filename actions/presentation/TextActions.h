#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Sets the text of the object's text field.
class SetTextString final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::StringParam textString;
  void OnEnter() override;
};

// Sets the text of the object's plain 3D text.
class SetLabelText final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::StringParam textString;
  void OnEnter() override;
};

class SetTextColor final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::ColorParam color;
  bool everyFrame = false;
  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};

// Sets the alignment named by the flags; of several true flags the last listed wins.
class SetTextAlignment final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam topLeft;
  engine::BoolParam topRight;
  engine::BoolParam topCentre;
  engine::BoolParam topJustified;
  engine::BoolParam centreLeft;
  engine::BoolParam centreRight;
  engine::BoolParam centreCentre;
  engine::BoolParam centreJustified;
  engine::BoolParam bottomLeft;
  engine::BoolParam bottomRight;
  engine::BoolParam bottomCentre;
  engine::BoolParam bottomJustified;
  void Reset() override;
  void OnEnter() override;
};

// The localised text of `convName` in sheet `sheetName`, with "<br>" turned into line feeds.
class GetLanguageString final : public engine::Action {
 public:
  engine::StringParam sheetName;
  engine::StringParam convName;
  engine::StringParam storeValue;
  void OnEnter() override;
};

class GetCurrentLanguageAsString final : public engine::Action {
 public:
  engine::StringParam stringVariable;
  void OnEnter() override;
};
