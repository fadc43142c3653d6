/*
 * Keeps settings in one in-memory map and mirrors it to a JSON file. All calls but Open and
 * SaveIfChanged load the default file on first use, so a program wanting another path must call
 * Open before them. Setters and deletions change the map and raise a dirty flag; saving writes the
 * whole map and lowers the flag once the write has succeeded.
 */
#include "platform/engine/Prefs.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"

namespace eng {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  std::string path;
  std::map<std::string, Value> values;
  bool dirty = false;
  bool opened = false;
};

Store& S() {
  static Store s;
  return s;
}

void EnsureOpen() {
  if (!S().opened) Prefs::Open(Paths::Join(Paths::Config(), "prefs.json"));
}

void Put(const std::string& key, Value v) {
  EnsureOpen();
  auto it = S().values.find(key);
  // Variant equality compares the held type too, so storing float 1 over int 1 counts as a change,
  // while storing an equal value again causes no write.
  if (it != S().values.end() && it->second == v) return;
  S().values[key] = std::move(v);
  S().dirty = true;
}

template <class T>
T Get(const std::string& key, T fallback) {
  EnsureOpen();
  auto it = S().values.find(key);
  if (it == S().values.end()) return fallback;
  // Types must match exactly: a key stored as int 3 gives GetFloat its fallback, not 3.0.
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}

}  // namespace

void Prefs::Open(const std::string& path) {
  Store& s = S();
  // Replaces the whole store, so changes not yet saved to the previous path are dropped.
  s = Store{};
  s.path = path;
  s.opened = true;
  auto text = ReadFile(path);
  if (!text) return;
  // Each entry is {"int": n}, {"float": x} or {"string": s}, so the type survives the round trip.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  // With exceptions off, a syntax error yields a discarded value, which is no object either, so
  // both kinds of damage end here.
  if (!doc.is_object()) {
    Log::Warning("Preferences file " + path + " is damaged; starting with empty preferences");
    return;
  }
  for (auto& [key, entry] : doc.items()) {
    if (entry.is_object() && entry.size() == 1) {
      const std::string& kind = entry.begin().key();
      const nlohmann::json& v = entry.begin().value();
      // A number beyond its type is damage: it would read back changed.
      if (kind == "int" && v.is_number_integer() && v.get<double>() >= std::numeric_limits<int>::min() &&
          v.get<double>() <= std::numeric_limits<int>::max()) {
        s.values[key] = v.get<int>();
        continue;
      }
      if (kind == "float" && v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()) {
        s.values[key] = v.get<float>();
        continue;
      }
      if (kind == "string" && v.is_string()) {
        s.values[key] = v.get<std::string>();
        continue;
      }
    }
    // The entry stays out of the map, so the next save, which rewrites the whole file, removes it
    // from disk too.
    Log::Warning("Preferences file " + path + ": ignoring damaged entry '" + key + "'");
  }
}

void Prefs::SetInt(const std::string& key, int value) { Put(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }
int Prefs::GetInt(const std::string& key, int fallback) { return Get<int>(key, fallback); }
float Prefs::GetFloat(const std::string& key, float fallback) { return Get<float>(key, fallback); }
std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
  return Get<std::string>(key, fallback);
}

bool Prefs::HasKey(const std::string& key) {
  EnsureOpen();
  return S().values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
  EnsureOpen();
  if (S().values.erase(key)) S().dirty = true;
}

void Prefs::DeleteAll() {
  EnsureOpen();
  if (!S().values.empty()) S().dirty = true;
  S().values.clear();
}

void Prefs::Save() {
  EnsureOpen();
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, v] : S().values) {
    // The nested braces make a JSON object: int 3 under "lives" becomes "lives": {"int": 3}, the
    // shape Open expects.
    if (auto* i = std::get_if<int>(&v)) doc[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) doc[key] = {{"float", *f}};
    else doc[key] = {{"string", std::get<std::string>(v)}};
  }
  // A text cut inside a character keeps the rest of the file: its broken bytes are written as
  // replacement characters instead of stopping the save.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // After a failed write the flag stays set, so the next SaveIfChanged tries again.
  if (WriteFileAtomic(S().path, text)) S().dirty = false;
}

void Prefs::SaveIfChanged() {
  if (S().opened && S().dirty) Save();
}

}  // namespace eng
