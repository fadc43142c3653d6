/*
 * Turns the shared progress record into one fixed text, stores it, and reads it back with a check.
 * Saving hashes the text of a copy without a digest, puts the result into the live record and
 * writes the full text. Loading parses the file into the live record, builds the digest text again
 * from what was read and compares digests. The check therefore covers the values read and not the
 * file's bytes, and writer and reader must agree exactly on how each value is written. A failed
 * load sets the file aside and starts a new game.
 */
#include "state/Kivo_SaveLoad.hpp"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/crypto/Sha256.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/text/Utf8.hpp"
#include "state/SaveData.hpp"

namespace {

// Numbers are read straight into floats, so a best time read back from its own text is the
// same float and writes the same text again.
using SaveJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The file's pretty-printed form, written straight into one string: a save happens at every
// save point, and building it from temporaries cost more than the rest of the save.
class Writer {
 public:
  // Only a reference is kept, so the string must outlive the writer. Commas between plain members
  // are left to the caller.
  explicit Writer(std::string& out) : out_(out) {}

  void Indent(int depth) { out_.append(size_t(depth) * 4, ' '); }
  // The key is written without escaping, so it must be a plain literal.
  void Key(const char* key, int depth) {
    Indent(depth);
    out_ += '"';
    out_ += key;
    out_ += "\": ";
  }
  void String(const std::string& s) {
    if (!eng::IsValidUtf8(s)) {
      // Bytes that are not UTF-8 become U+FFFD rather than stopping the save.
      out_ += SaveJson(s).dump(-1, ' ', false, SaveJson::error_handler_t::replace);
      // dump() has already written the surrounding quotes.
      return;
    }
    out_ += '"';
    for (char c : s) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        default:
          if ((unsigned char)c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
            out_ += buf;
          } else {
            out_ += c;
          }
      }
    }
    out_ += '"';
  }
  void Int(int v) { Append(v); }
  void Bool(bool v) { out_ += v ? "true" : "false"; }
  // Shortest text that reads back as the same float.
  void Float(float v) {
    // Minus zero would read back as a whole number 0 and so write a different text.
    if (!std::isfinite(v) || v == 0) v = 0;
    // 61.5 is written as "61.5" but 60.0 as "60", which parses as an integer; the best-time reader
    // therefore accepts both kinds of number.
    Append(v);
  }
  void Raw(const char* text) { out_ += text; }

  // A null list and an empty one both become "[]", so a record without a list still matches its
  // digest after loading, when the list is empty instead of null. The closing comma is always
  // written, so a list can't be the last member of the file.
  template <class T, class F>
  void List(const char* key, const SharedList<T>& list, F&& item) {
    Key(key, 1);
    if (!list || list->empty()) {
      out_ += "[],\n";
      return;
    }
    out_ += "[\n";
    for (size_t i = 0; i < list->size(); ++i) {
      Indent(2);
      item((*list)[i]);
      out_ += i + 1 < list->size() ? ",\n" : "\n";
    }
    Indent(1);
    out_ += "],\n";
  }

  // The opening brace gets no indent because List has already written it; the depths 3 and 2 fit
  // entries of a top-level list only.
  void Entry(const char* k1, const std::string& v1, const char* k2, bool v2) {
    out_ += "{\n";
    Key(k1, 3);
    String(v1);
    out_ += ",\n";
    Key(k2, 3);
    Bool(v2);
    out_ += '\n';
    Indent(2);
    out_ += '}';
  }

 private:
  template <class N>
  void Append(N v) {
    char buf[32];
    // Without a format or precision, to_chars gives a float its shortest round-trip form and
    // ignores the locale, so a decimal comma can't get into the file. An int needs at most 11
    // characters.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
  }
  std::string& out_;
};

// A value of the file that is not what the record holds there.
struct BadMember {
  // Used for the log line; members of list entries are named with their list, as in
  // "players.Name".
  std::string name;
};

// Takes whole numbers only: 5 passes, while 5.0 is parsed as a float and rejected.
int ReadInt(const SaveJson& v, const char* name) {
  if (!v.is_number_integer()) throw BadMember{name};
  std::int64_t n = v.get<std::int64_t>();
  // An unsigned value above the int64 range has wrapped in n: 18446744073709551615 would arrive as
  // -1 and pass the range test below, so it is compared unsigned first.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
    throw BadMember{name};
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) throw BadMember{name};
  return int(n);
}

bool ReadBool(const SaveJson& v, const char* name) {
  if (!v.is_boolean()) throw BadMember{name};
  return v.get<bool>();
}

std::string ReadString(const SaveJson& v, const char* name) {
  if (!v.is_string()) throw BadMember{name};
  return v.get<std::string>();
}

// Builds a new vector and returns it only when every entry was read. One bad entry throws and
// leaves the record's former list in place, and other holders of that list see no change.
template <class T, class F>
SharedList<T> ReadList(const SaveJson& v, const char* name, F&& item) {
  if (!v.is_array()) throw BadMember{name};
  auto list = std::make_shared<std::vector<T>>();
  for (const SaveJson& e : v) list->push_back(item(e));
  return list;
}

// Overwrites the members present in the file; the others keep their values.
void Apply(const SaveJson& doc, SaveData& r) {
  if (!doc.is_object()) throw BadMember{"(the file is not a JSON object)"};
  // Each lookup below is guarded by this test because operator[] on a const JSON object requires
  // the key to exist.
  auto has = [&](const char* k) { return doc.contains(k); };
  if (has("playerName")) r.playerName = ReadString(doc["playerName"], "playerName");
  if (has("playerAvatarIndex")) r.playerAvatarIndex = ReadInt(doc["playerAvatarIndex"], "playerAvatarIndex");
  // The number isn't checked against the enumeration. A stored 40 stays 40, so the digest text
  // comes out the same, and SavedIndex brings it into range at the point of use.
  if (has("language")) r.language = Language(ReadInt(doc["language"], "language"));
  if (has("RemoveAds")) r.RemoveAds = ReadBool(doc["RemoveAds"], "RemoveAds");
  if (has("CareerModeLevel")) r.CareerModeLevel = ReadInt(doc["CareerModeLevel"], "CareerModeLevel");
  if (has("MultiplayerModeLevel")) r.MultiplayerModeLevel = ReadInt(doc["MultiplayerModeLevel"], "MultiplayerModeLevel");
  if (has("Coins")) r.Coins = ReadInt(doc["Coins"], "Coins");
  if (has("players"))
    r.players = ReadList<PlayerSaveableAttributes>(doc["players"], "players", [](const SaveJson& e) {
      if (!e.is_object()) throw BadMember{"players"};
      PlayerSaveableAttributes p;
      if (e.contains("Name")) p.Name = ReadString(e["Name"], "players.Name");
      if (e.contains("Locked")) p.Locked = ReadBool(e["Locked"], "players.Locked");
      return p;
    });
  if (has("environments"))
    r.environments = ReadList<EnvironmentSaveableAttributes>(doc["environments"], "environments", [](const SaveJson& e) {
      if (!e.is_object()) throw BadMember{"environments"};
      EnvironmentSaveableAttributes a;
      if (e.contains("name")) a.name = ReadString(e["name"], "environments.name");
      if (e.contains("locked")) a.locked = ReadBool(e["locked"], "environments.locked");
      return a;
    });
  // The lists take their length from the file, so after a load they can be shorter or longer than
  // the level totals; check the size before indexing by level.
  auto times = [](const char* name) {
    return [name](const SaveJson& e) {
      if (!e.is_number()) throw BadMember{name};
      return e.get<float>();
    };
  };
  if (has("careerLevelBestTime"))
    r.careerLevelBestTime = ReadList<float>(doc["careerLevelBestTime"], "careerLevelBestTime", times("careerLevelBestTime"));
  if (has("multiplayerLevelBestTime"))
    r.multiplayerLevelBestTime =
        ReadList<float>(doc["multiplayerLevelBestTime"], "multiplayerLevelBestTime", times("multiplayerLevelBestTime"));
  if (has("hashOfSaveData")) r.hashOfSaveData = ReadString(doc["hashOfSaveData"], "hashOfSaveData");
}

// The bytes of a file that is about to be given up go beside it (the last one only), so that a
// reset never destroys them; the game never reads them back.
void KeepRejected(const std::string& path) {
  std::string kept = eng::Paths::Join(eng::Paths::PersistentData(), "SavedGame.rejected.json");
  // A rename moves the file, so on success nothing is left at the save path.
  if (eng::RenameFile(path, kept)) {
    eng::Log::Warning("The rejected progress file is kept as " + kept);
    return;
  }
  eng::Log::Error("Cannot keep the rejected progress file as " + kept);
}

// The new record must be in place before the save, which writes whatever Instance holds. Code
// still holding a pointer to the former record keeps the old values, so go through Instance after
// a load.
void ResetProgress() {
  SaveData::Instance.reset();
  SaveData::Instance = std::make_shared<SaveData>();
  Kivo_SaveLoad::DeleteProgress();
  Kivo_SaveLoad::SaveProgress();
  eng::Log::Warning("Save file modification detected, Resetting your progress !");
}

}  // namespace

// Member order, spacing and number format are all part of the hashed text. Changing any of them,
// or adding a member, makes existing files fail the check and resets their progress.
std::string Kivo_SaveLoad::ToJson(const SaveData& r) {
  std::string out;
  out.reserve(4096);
  Writer w(out);
  w.Raw("{\n");
  w.Key("playerName", 1), w.String(r.playerName), w.Raw(",\n");
  w.Key("playerAvatarIndex", 1), w.Int(r.playerAvatarIndex), w.Raw(",\n");
  w.Key("language", 1), w.Int(int(r.language)), w.Raw(",\n");
  w.Key("RemoveAds", 1), w.Bool(r.RemoveAds), w.Raw(",\n");
  w.Key("CareerModeLevel", 1), w.Int(r.CareerModeLevel), w.Raw(",\n");
  w.Key("MultiplayerModeLevel", 1), w.Int(r.MultiplayerModeLevel), w.Raw(",\n");
  w.Key("Coins", 1), w.Int(r.Coins), w.Raw(",\n");
  w.List("players", r.players, [&](const PlayerSaveableAttributes& p) { w.Entry("Name", p.Name, "Locked", p.Locked); });
  w.List("environments", r.environments,
         [&](const EnvironmentSaveableAttributes& e) { w.Entry("name", e.name, "locked", e.locked); });
  w.List("careerLevelBestTime", r.careerLevelBestTime, [&](float v) { w.Float(v); });
  w.List("multiplayerLevelBestTime", r.multiplayerLevelBestTime, [&](float v) { w.Float(v); });
  w.Key("hashOfSaveData", 1), w.String(r.hashOfSaveData), w.Raw("\n}");
  return out;
}

std::string Kivo_SaveLoad::GetSavePath() { return eng::Paths::Join(eng::Paths::PersistentData(), "SavedGame.json"); }

// The constructor used here takes no digest, so the copy's stays empty; otherwise the digest would
// have to cover itself. A new SaveData member must be passed on here too, or it is hashed at its
// default and its real value goes unchecked.
std::shared_ptr<SaveData> Kivo_SaveLoad::SaveObjectCreator() {
  if (!SaveData::Instance) {
    eng::Log::Error("SaveObjectCreator: there is no progress record to copy");
    return nullptr;
  }
  const SaveData& s = *SaveData::Instance;
  // Only the list pointers are copied, which is cheap, but an edit through the copy would reach
  // the live record.
  return std::make_shared<SaveData>(s.playerName, s.playerAvatarIndex, s.language, s.RemoveAds, s.CareerModeLevel,
                                    s.MultiplayerModeLevel, s.Coins, s.players, s.environments,
                                    s.careerLevelBestTime, s.multiplayerLevelBestTime);
}

std::string Kivo_SaveLoad::SaveObjectJSON() {
  std::shared_ptr<SaveData> copy = SaveObjectCreator();
  // An absent record gives an empty string, which can't be mistaken for a record's text because
  // that has at least its braces.
  return copy ? ToJson(*copy) : std::string();
}

std::string Kivo_SaveLoad::HashGenerator(const std::string& saveContent) { return eng::Sha256Hex(saveContent); }

void Kivo_SaveLoad::SaveProgress() {
  if (!SaveData::Instance) {
    eng::Log::Error("SaveProgress: there is no progress record to save");
    return;
  }
  SaveData& record = *SaveData::Instance;
  // The digest has to be stored before the full text is built, or the file would carry the digest
  // of the previous save.
  record.hashOfSaveData = HashGenerator(SaveObjectJSON());
  std::string text = ToJson(record);
  std::string path = GetSavePath();
  eng::Log::Info("SavedGame Path" + path);
  // The file keeps the last save that went through; the record stays the authority in memory.
  if (!eng::WriteFileAtomic(path, text))
    eng::Log::Error("Progress not saved; it stays in memory and the next save tries again");
}

void Kivo_SaveLoad::LoadProgress() {
  std::string path = GetSavePath();
  // An existing record is kept and overwritten member by member, so a value absent from the file
  // stays as it was before the call.
  if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
  if (!eng::FileExists(path)) {
    eng::Log::Info("New Game Creation Successful --> " + path);
    // On a first start the current record is written out at once, so the next start finds a file.
    SaveProgress();
    return;
  }
  bool valid = false;
  std::optional<std::string> text = eng::ReadFile(path);
  if (!text) {
    eng::Log::Warning("Progress file cannot be read, trying once more: " + path);
    text = eng::ReadFile(path);
  }
  if (text) {
    try {
      // parse throws on malformed text. Apply can throw halfway with some members already
      // overwritten, which does no harm because the reset below replaces the whole record.
      SaveJson doc = SaveJson::parse(*text);
      Apply(doc, *SaveData::Instance);
      // The stored digest was read by Apply; SaveObjectJSON leaves it out again, giving the same
      // text that was hashed when saving. Members the record doesn't know are ignored and don't
      // affect the result.
      valid = HashGenerator(SaveObjectJSON()) == SaveData::Instance->hashOfSaveData;
    } catch (const SaveJson::exception& e) {
      eng::Log::Warning("Progress file is not JSON: " + std::string(e.what()));
    } catch (const BadMember& bad) {
      eng::Log::Warning("Progress file has a wrong value for " + bad.name);
    }
  } else {
    eng::Log::Warning("Progress file cannot be read: " + path);
  }
  if (!valid) {
    // Must come before the reset, which deletes whatever is still at the save path and writes a
    // new file there.
    KeepRejected(path);
    ResetProgress();
  }
  eng::Log::Info("Game Load Successful --> " + path);
}

void Kivo_SaveLoad::DeleteProgress() {
  std::string path = GetSavePath();
  if (eng::FileExists(path)) eng::DeleteFile(path);
}
