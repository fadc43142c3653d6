#pragma once
// The localization service: phrase tables in assets/l10n/<Language>.json, one per language
// member name ("English", "Arabic", ...; format in assets/l10n/README.md), and the current
// language, shared by every screen. Tables are read when first needed and kept.
//
// Bad tables never stop a screen: a table that is missing or malformed, or lacks a key, logs
// one error (once per table, and once per missing key) and the caller's fallback text is used.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Localization {
 public:
  // "English" until set.
  static const std::string& language();
  // Makes `name` the current language of every live instance and has every localized text
  // fetch its text again. A name that is not a plain word is refused (false, logged); a name
  // without a readable table is taken, and its texts fall back.
  static bool SetLanguage(const std::string& name);

  // The key's text in the current language with {0}, {1}, ... replaced by `tokens`; the fallback
  // (with its tokens replaced) when the table has no such key.
  static std::string GetText(const std::string& key, const std::string& fallback,
                             const std::vector<std::string>& tokens = {});
  // Whether the current language's table has the key.
  static bool HasKey(const std::string& key);
  // {N} replaced by tokens[N], in one pass (a token's own text is not searched again); tokens
  // without a value stay as they are.
  static std::string Format(const std::string& pattern, const std::vector<std::string>& tokens);

  // Called after every language change; returns an id for RemoveListener.
  static int AddListener(std::function<void()> onChange);
  static void RemoveListener(int id);
  // Forgets the tables read so far (they are read again when next needed).
  static void Reload();
};

}  // namespace eng
