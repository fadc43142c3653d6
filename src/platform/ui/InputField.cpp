/*
 * Edits UTF-8 text by decoding it to code points, changing those and encoding the result back.
 * Typed text and editing keys arrive once a frame while the field is focused, and pass through a
 * common step that stores the text, refreshes the visuals and raises the change event. Text set
 * from code takes a separate path that can stay silent. The caret is an index into the decoded
 * code points, not into the bytes of the string.
 */
#include "platform/ui/InputField.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/text/Utf8.hpp"
#include "platform/ui/Text.hpp"

namespace eng {
namespace {

// Marks drawn on the letter before them: the caret never stops in front of one.
bool IsCombining(char32_t c) {
  // Both ends of a range are included, and a lone code point is written twice. The scan is linear,
  // so the order of entries does not matter.
  static const std::pair<char32_t, char32_t> kRanges[] = {
      {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
      {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
      {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0903},
      {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0E31, 0x0E31},
      {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D},
      {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
      {0x1F3FB, 0x1F3FF}, {0xE0100, 0xE01EF}};
  for (auto [lo, hi] : kRanges)
    if (c >= lo && c <= hi) return true;
  return false;
}

// Steps over one letter and the marks after it: in "e", U+0301, "x" it goes from 0 to 2.
int NextStop(const std::u32string& s, int at) {
  int n = int(s.size());
  if (at >= n) return n;
  ++at;
  while (at < n && IsCombining(s[size_t(at)])) ++at;
  return at;
}

// Steps back over marks until it reaches their letter, so from 2 in "e", U+0301, "x" it goes to 0.
int PreviousStop(const std::u32string& s, int at) {
  if (at <= 0) return 0;
  --at;
  while (at > 0 && IsCombining(s[size_t(at)])) --at;
  return at;
}

}  // namespace

void InputField::SetCaretPosition(int p) {
  std::u32string cps = DecodeUtf8(text);
  // Clamps first, then backs off any mark: position 1 in "e", U+0301 becomes 0, while 2, the end,
  // stays.
  p = std::clamp(p, 0, int(cps.size()));
  while (p > 0 && p < int(cps.size()) && IsCombining(cps[size_t(p)])) --p;
  caret_ = p;
}

// A field that already has the focus returns early, so clicking it again leaves the caret where it
// is; a new edit starts at the end.
void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable() || readOnly || focused_) return;
  if (!IsSelected()) Select();
  focused_ = true;
  caret_ = int(DecodeUtf8(text).size());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that deactivates the field again returns at once and
  // the event is not raised twice.
  focused_ = false;
  onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
  // Ends a running edit, so onEndEdit is raised even when the field is switched off in the middle
  // of it.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Replace(const std::string& t, bool notify) {
  std::u32string cps = DecodeUtf8(t);
  if (characterLimit > 0 && int(cps.size()) > characterLimit) cps.resize(size_t(characterLimit));
  std::string clean = EncodeUtf8(cps);
  // A shorter text must not leave the caret past its end. Without this a later read of the caret
  // could exceed the text.
  caret_ = std::min(caret_, int(cps.size()));
  if (clean == text) return;
  text = std::move(clean);
  SyncVisuals();
  if (notify) onValueChanged.Invoke(text);
}

// Stores the caret and text before raising the event, so a handler sees the new state. An edit
// that yields the same text moves the caret silently.
void InputField::Changed(std::u32string cps, int caret) {
  caret_ = caret;
  std::string t = EncodeUtf8(cps);
  if (t == text) return;
  text = std::move(t);
  SyncVisuals();
  onValueChanged.Invoke(text);
}

void InputField::InsertText(std::string_view utf8) {
  std::u32string cps = DecodeUtf8(text);
  int caret = std::clamp(caret_, 0, int(cps.size()));
  std::u32string add;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\r') c = U'\n';
    bool control = c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
    if (control && !(c == U'\n' && multiLine)) continue;
    add.push_back(c);
  }
  if (characterLimit > 0) {
    // Only what fits is kept: with a limit of 8 and 6 code points present, "abc" goes in as "ab".
    // A text already over the limit leaves no room.
    int room = std::max(0, characterLimit - int(cps.size()));
    if (int(add.size()) > room) add.resize(size_t(room));
  }
  if (add.empty()) return;
  cps.insert(size_t(caret), add);
  Changed(std::move(cps), caret + int(add.size()));
}

void InputField::ProcessInput() {
  if (!focused_) return;
  if (!Input::inputString().empty()) InsertText(Input::inputString());
  // Decoded after the typed text went in, since that changes both the text and the caret.
  std::u32string cps = DecodeUtf8(text);
  int caret = std::clamp(caret_, 0, int(cps.size()));
  // One chain of branches, so a frame handles at most one of these keys, the earliest listed here
  // winning.
  if (Input::GetKeyDown(Key::Backspace) && caret > 0) {
    // Takes a single code point, so an accent goes before its letter: "e", U+0301 becomes "e".
    // Delete takes the letter together with its marks.
    cps.erase(size_t(caret - 1), 1);
    Changed(std::move(cps), caret - 1);
  } else if (Input::GetKeyDown(Key::Delete) && caret < int(cps.size())) {
    int end = NextStop(cps, caret);
    cps.erase(size_t(caret), size_t(end - caret));
    Changed(std::move(cps), caret);
  } else if (Input::GetKeyDown(Key::Left)) {
    caret_ = PreviousStop(cps, caret);
  } else if (Input::GetKeyDown(Key::Right)) {
    caret_ = NextStop(cps, caret);
  } else if (Input::GetKeyDown(Key::Home)) {
    caret_ = 0;
  } else if (Input::GetKeyDown(Key::End)) {
    caret_ = int(cps.size());
  } else if (Input::GetKeyDown(Key::Return)) {
    if (multiLine) InsertText("\n");
    else DeactivateInputField();
  } else if (Input::GetKeyDown(Key::Escape)) {
    DeactivateInputField();
  }
}

// Either reference may be unset. Runs on enable as well as on changes, so text loaded with the
// component shows too.
void InputField::SyncVisuals() {
  if (textComponent) textComponent->text = text;
  if (placeholder) placeholder->SetEnabled(text.empty());
}

ENG_COMPONENT(InputField) {
  t.base<Selectable>();
  t.field("text", &InputField::text);
  t.field("characterLimit", &InputField::characterLimit);
  t.field("multiLine", &InputField::multiLine);
  t.field("readOnly", &InputField::readOnly);
  t.field("textComponent", &InputField::textComponent);
  t.field("placeholder", &InputField::placeholder);
  t.field("onValueChanged", &InputField::onValueChanged);
  t.field("onEndEdit", &InputField::onEndEdit);
  t.op("SetText", &InputField::SetText);
  t.op("ActivateInputField", &InputField::ActivateInputField);
}

}  // namespace eng
