#pragma once
// A text entry. Clicking it (or the submit key while it is selected) gives it the keyboard: the
// frame's typed text (eng::Input::inputString, which also carries pasted text) goes in at the
// caret, Backspace/Delete remove, Left/Right/Home/End move the caret; Return (on a single line)
// or Escape ends the edit, as does selecting anything else. `onValueChanged` is raised with the
// text on every change, `onEndEdit` with the text when an edit ends.
//
// Any Unicode text is taken, right-to-left and combining characters included; ill-formed UTF-8
// becomes U+FFFD and control characters are dropped (line breaks only on a single line). The
// caret counts code points and never stops between a letter and its combining marks.
// `characterLimit` (0: none) counts code points too.
#include <string>
#include <string_view>

#include "platform/ui/Selectable.hpp"

namespace eng {

class Text;

class InputField final : public Selectable {
 public:
  std::string text;
  int characterLimit = 0;
  bool multiLine = false;
  bool readOnly = false;
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  Event onValueChanged;
  Event onEndEdit;

  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int p);
  void ActivateInputField();
  void DeactivateInputField();
  void SetText(const std::string& t) { Replace(t, true); }
  void SetTextWithoutNotify(const std::string& t) { Replace(t, false); }
  // Typed or pasted text at the caret.
  void InsertText(std::string_view utf8);
  // This frame's keys and typed text while focused; the UI system calls it once a frame.
  void ProcessInput();

  unsigned handles() const override { return kPress | kClick; }
  void OnPointerClick(const PointerEvent&) override { ActivateInputField(); }
  void OnSubmit() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }
  void SyncVisuals() override;
  void OnEnable() override { SyncVisuals(); }
  void OnDisable() override;

 private:
  void Replace(const std::string& t, bool notify);
  void Changed(std::u32string cps, int caret);
  bool focused_ = false;
  int caret_ = 0;
};

}  // namespace eng
