/*
 * Looks up phrases by key in the current language's table and fills in numbered tokens. A table is
 * read from its JSON file at first use and cached by language, including one that failed to load,
 * so a broken file is reported once and its texts use their fallbacks. Changing the language loads
 * the table before calling the listeners, which therefore already get the new texts. All of it
 * works on one shared state.
 */
#include "platform/l10n/Localization.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"

namespace eng {
namespace {

struct Table {
  std::map<std::string, std::string, std::less<>> phrases;
  std::set<std::string, std::less<>> reportedMissing;
  // Stays false when the file could not be used; GetText then does not report each phrase as
  // missing on top of the file's own error.
  bool ok = false;
};

struct State {
  std::string language = "English";
  std::map<std::string, Table, std::less<>> tables;
  std::map<int, std::function<void()>> listeners;
  int nextId = 1;
};

State& S() {
  static State s;
  return s;
}

// The name becomes part of a file path, so dots, slashes and hyphens are refused: "English"
// passes, "de-DE" does not.
bool PlainName(const std::string& n) {
  if (n.empty() || n.size() > 64) return false;
  for (char c : n)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

Table Read(const std::string& language) {
  Table t;
  std::string file = "l10n/" + language + ".json";
  auto text = ReadFile(Paths::Join(Paths::Assets(), file));
  if (!text) {
    Log::Error("Phrase table " + file + " cannot be read; texts in " + language + " use their fallbacks");
    return t;
  }
  // With exceptions switched off, a syntax error gives a discarded value, which the next test must
  // catch before anything is looked up in it.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("phrases") || !j["phrases"].is_object()) {
    Log::Error("Phrase table " + file + " is malformed (expected {\"language\": ..., \"phrases\": {...}}); texts in " +
               language + " use their fallbacks");
    return t;
  }
  int skipped = 0;
  for (auto& [key, value] : j["phrases"].items()) {
    if (value.is_string()) t.phrases[key] = value.get<std::string>();
    else ++skipped;
  }
  if (skipped > 0)
    Log::Error("Phrase table " + file + ": " + std::to_string(skipped) + " phrases are not texts and use their fallbacks");
  t.ok = true;
  return t;
}

Table& Current() {
  State& s = S();
  auto it = s.tables.find(s.language);
  // References into a std::map survive later insertions, so the returned table stays valid until
  // Reload clears the map.
  if (it == s.tables.end()) it = s.tables.emplace(s.language, Read(s.language)).first;
  return it->second;
}

}  // namespace

const std::string& Localization::language() { return S().language; }

bool Localization::SetLanguage(const std::string& name) {
  if (!PlainName(name)) {
    Log::Error("Localization: '" + name + "' is not a language name; the language stays " + S().language);
    return false;
  }
  S().language = name;
  Current();  // reads the table now, so a broken one is reported at the change
  auto listeners = S().listeners;  // a listener may remove itself
  // Works on the copy: a listener added during the round waits for the next change, and one
  // removed during it is still called.
  for (auto& [id, f] : listeners) f();
  return true;
}

// "{0} of {1}" with "2" and "5" gives "2 of 5". A number without a token, or braces around
// anything else, stay as written, and inserted tokens are not searched for placeholders.
std::string Localization::Format(const std::string& pattern, const std::vector<std::string>& tokens) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t j = i + 1;
      while (j < pattern.size() && j - i <= 4 && pattern[j] >= '0' && pattern[j] <= '9') ++j;
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}') {
        // At most four digits get here, so stoul cannot overflow.
        size_t n = std::stoul(pattern.substr(i + 1, j - i - 1));
        if (n < tokens.size()) {
          out += tokens[n];
          // Moves to the closing brace; the loop's own step then passes it.
          i = j;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string Localization::GetText(const std::string& key, const std::string& fallback,
                                  const std::vector<std::string>& tokens) {
  Table& t = Current();
  auto it = t.phrases.find(key);
  if (it != t.phrases.end()) return Format(it->second, tokens);
  // insert reports true just the first time, so a phrase asked for every frame is logged once.
  if (t.ok && t.reportedMissing.insert(key).second)
    Log::Error("Phrase '" + key + "' is missing from the " + S().language + " table; its fallback is shown");
  return Format(fallback, tokens);
}

bool Localization::HasKey(const std::string& key) { return Current().phrases.count(key) > 0; }

int Localization::AddListener(std::function<void()> onChange) {
  // Ids count up and are not reused, so an old id cannot remove a newer listener.
  int id = S().nextId++;
  S().listeners[id] = std::move(onChange);
  return id;
}

void Localization::RemoveListener(int id) { S().listeners.erase(id); }

// Tables are read again at the next lookup, and missing phrases may be reported anew. Listeners
// are not called.
void Localization::Reload() { S().tables.clear(); }

}  // namespace eng
