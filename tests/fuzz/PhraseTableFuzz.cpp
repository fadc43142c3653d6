// A phrase table as the localization service reads it, and every phrase of it through the
// token replacement.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.hpp"
#include "platform/engine/Files.hpp"
#include "platform/l10n/Localization.hpp"

STUNTWAY_FUZZ_TARGET(PhraseTable) {
  fuzz::EnsureEngine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(eng::WriteFileAtomic(eng::Paths::Join(eng::Paths::Assets(), "l10n/Fuzz.json"), text));
  eng::Localization::Reload();
  FUZZ_CHECK(eng::Localization::SetLanguage("Fuzz"));
  const std::vector<std::string> tokens = {"7", "{1}", "", std::string(300, 'x')};
  std::vector<std::string> keys = {"COMPLETE", "Coins"};
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_object() && doc.contains("phrases") && doc["phrases"].is_object())
    for (auto& item : doc["phrases"].items()) keys.push_back(item.key());
  for (const std::string& key : keys) {
    eng::Localization::GetText(key, "fallback {0}", tokens);
    eng::Localization::HasKey(key);
    // The phrase text as a pattern of its own, with and without values for its tokens.
    eng::Localization::Format(key, tokens);
    eng::Localization::Format(key, {});
  }
  eng::Localization::Format(text, tokens);
}
