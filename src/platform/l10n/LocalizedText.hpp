#pragma once
// Keeps a text element in the current language: its text is the phrase of `key` (with `tokens`
// in place of {0}, {1}, ...), or `fallback` (by default the text the element had when this
// component woke) where the table has none. It fetches the text again each time it becomes
// active and each time the language changes.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

namespace eng {

class Text;

class LocalizedText final : public Component {
 public:
  std::string key;
  std::string fallback;
  std::vector<std::string> tokens;
  Ref<Text> textComponent;  // the text on its own object when unset

  // Fetches the text again for the current language.
  void Refresh();
  void SetTokens(std::vector<std::string> t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
};

}  // namespace eng
