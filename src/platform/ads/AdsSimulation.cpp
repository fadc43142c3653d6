/*
 * Builds the settings of the simulated ads and services in layers: built-in defaults, then the
 * settings file, then the command-line options, so the later layer wins. Each value passes through
 * Set, which finds a setter by its dotted path in one table; the setter checks the JSON value and
 * answers with an empty string on success or with the reason for refusing it. Options are tried on
 * a scratch object when given, kept as text, and applied again on each Load.
 */
#include "platform/ads/AdsSimulation.hpp"

#include <functional>
#include <map>

#include "platform/ads/MediationSdk.hpp"
#include "platform/engine/CommandLine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"

namespace eng {
namespace {

using json = nlohmann::json;
using Setter = std::function<std::string(AdsSimulation&, const json&)>;

// The range is checked on the double before it is narrowed to float, and both 0 and 1 are
// accepted. A refused value leaves v as it was.
std::string Chance(float& v, const json& j) {
  if (!j.is_number() || j.get<double>() < 0 || j.get<double>() > 1) return "expected a chance from 0 to 1";
  v = j.get<float>();
  return {};
}
std::string Seconds(float& v, const json& j) {
  if (!j.is_number() || j.get<double>() < 0 || j.get<double>() > 3600) return "expected seconds from 0 to 3600";
  v = j.get<float>();
  return {};
}
std::string Money(double& v, const json& j) {
  if (!j.is_number() || j.get<double>() < 0) return "expected an amount of 0 or more";
  v = j.get<double>();
  return {};
}
// The library treats 3.0 as a floating-point number, so it is refused while 3 passes. Comparing as
// long long catches a number too large for int before it is narrowed.
std::string Count(int& v, const json& j) {
  if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > 1000000)
    return "expected a whole number of 0 or more";
  v = j.get<int>();
  return {};
}
std::string Flag(bool& v, const json& j) {
  if (!j.is_boolean()) return "expected true or false";
  v = j.get<bool>();
  return {};
}
// On the command line, network=5 is parsed as a number and refused; network="5" with its quotes is
// a JSON string and passes.
std::string TextField(std::string& v, const json& j) {
  if (!j.is_string()) return "expected a text";
  v = j.get<std::string>();
  return {};
}
std::string ErrorCode(int& v, const json& j) {
  // Any number that fits 32 bits is taken, whether or not AdErrorCode has a name for it.
  if (j.is_number_integer() && j.get<long long>() >= INT32_MIN && j.get<long long>() <= INT32_MAX) {
    v = j.get<int>();
    return {};
  }
  // The name is parsed into a local, so v changes only when the parse succeeds.
  AdErrorCode code;
  if (j.is_string() && EnumParse(j.get<std::string>(), code)) {
    v = int(code);
    return {};
  }
  return "expected an error code: a number or one of NoFill, NetworkError, NetworkTimeout, NoNetwork, "
         "AdLoadFailed, Unspecified";
}
std::string Status(DependencyStatus& v, const json& j) {
  if (j.is_string() && EnumParse(j.get<std::string>(), v)) return {};
  return "expected a dependency status such as Available or UnavailableMissing";
}

// Binds a reader to the setting that `member` picks out of the settings.
template <class T, class Pick>
Setter Bind(std::string (*read)(T&, const json&), Pick pick) {
  // Both functions are copied into the setter, and pick runs only when the setter is called. One
  // table entry therefore works on any AdsSimulation, the probe in AddOption as well as the object
  // Load fills.
  return [read, pick](AdsSimulation& s, const json& j) { return read(pick(s), j); };
}

const std::map<std::string, Setter>& Settings() {
  // The lambda runs once, on the first call, and the finished table is shared from then on.
  static const std::map<std::string, Setter> table = [] {
    std::map<std::string, Setter> t;
    t["mediation.initLatency"] = Bind(Seconds, [](AdsSimulation& s) -> float& { return s.initLatency; });
    // Pointers to members let one loop register the same nine settings for all four formats, 36
    // entries in all, such as banner.fill and rewarded.latency.
    const std::pair<const char*, FormatSimulation AdsSimulation::*> formats[] = {
        {"interstitial", &AdsSimulation::interstitial},
        {"rewarded", &AdsSimulation::rewarded},
        {"banner", &AdsSimulation::banner},
        {"appopen", &AdsSimulation::appopen}};
    for (const auto& format : formats) {
      std::string p = std::string(format.first) + ".";
      FormatSimulation AdsSimulation::*f = format.second;
      // The outer call fixes the setting and the inner one reaches it through the format. The
      // auto& return type matters: with plain auto the reader would get a copy and the settings
      // would not change.
      auto pick = [f](auto member) { return [f, member](AdsSimulation& s) -> auto& { return (s.*f).*member; }; };
      t[p + "fill"] = Bind(Chance, pick(&FormatSimulation::fill));
      t[p + "latency"] = Bind(Seconds, pick(&FormatSimulation::latency));
      t[p + "fails"] = Bind(Count, pick(&FormatSimulation::fails));
      t[p + "error"] = Bind(ErrorCode, pick(&FormatSimulation::error));
      t[p + "displayFail"] = Bind(Chance, pick(&FormatSimulation::displayFail));
      t[p + "duration"] = Bind(Seconds, pick(&FormatSimulation::duration));
      t[p + "closeDelay"] = Bind(Seconds, pick(&FormatSimulation::closeDelay));
      t[p + "revenue"] = Bind(Money, pick(&FormatSimulation::revenue));
      t[p + "network"] = Bind(TextField, pick(&FormatSimulation::network));
    }
    // Registered by hand for rewarded alone, so interstitial.rewardAfterHidden is an unknown
    // setting although the formats share one struct.
    t["rewarded.rewardAfterHidden"] =
        Bind(Flag, [](AdsSimulation& s) -> bool& { return s.rewarded.rewardAfterHidden; });
    t["bidding.fill"] = Bind(Chance, [](AdsSimulation& s) -> float& { return s.bidding.fill; });
    t["bidding.latency"] = Bind(Seconds, [](AdsSimulation& s) -> float& { return s.bidding.latency; });
    t["bidding.price"] = Bind(Money, [](AdsSimulation& s) -> double& { return s.bidding.price; });
    t["appServices.dependencyStatus"] =
        Bind(Status, [](AdsSimulation& s) -> DependencyStatus& { return s.appServices.dependencyStatus; });
    t["remoteConfig.source"] = Bind(TextField, [](AdsSimulation& s) -> std::string& { return s.remoteConfig.source; });
    t["remoteConfig.latency"] = Bind(Seconds, [](AdsSimulation& s) -> float& { return s.remoteConfig.latency; });
    t["remoteConfig.timeout"] = Bind(Seconds, [](AdsSimulation& s) -> float& { return s.remoteConfig.timeout; });
    t["review.store"] = Bind(TextField, [](AdsSimulation& s) -> std::string& { return s.review.store; });
    t["review.latency"] = Bind(Seconds, [](AdsSimulation& s) -> float& { return s.review.latency; });
    t["review.dialogSeconds"] = Bind(Seconds, [](AdsSimulation& s) -> float& { return s.review.dialogSeconds; });
    return t;
  }();
  return table;
}

std::vector<std::string>& Options() {
  static std::vector<std::string> o;
  return o;
}

// Checked when given, so a malformed option stops the start with its reason.
std::string AddOption(const std::string& text) {
  // Apply may set some values before it meets a bad one, and the probe takes that partial result
  // and is dropped. The text itself is kept because Load has to lay it over the file's settings
  // later.
  AdsSimulation probe;
  std::string error = probe.Apply(text);
  if (error.empty()) Options().push_back(text);
  return error;
}

// The options are registered while static objects are being initialised, before main. The second
// Add runs only if the first returned true.
[[maybe_unused]] const bool registered =
    CommandLine::Add({"--ads-sim", "OPTIONS",
                      "ad and service stand-ins: path=value,... (e.g. interstitial.fails=3,rewarded.latency=0.5)",
                      AddOption}) &&
    CommandLine::Add({"--remote-config", "SRC", "remote-configuration source: a JSON file or an http(s) address",
                      [](const std::string& src) -> std::string {
                        if (src.empty()) return "needs a file or an address";
                        // Wrapped as a JSON object because Apply would split plain text at commas.
                        // A source of a,b.json becomes {"remoteConfig.source":"a,b.json"}, whose
                        // leading brace selects the object branch. No probe is needed, since that
                        // setting takes any text.
                        Options().push_back(json({{"remoteConfig.source", src}}).dump());
                        return {};
                      }});

}  // namespace

const FormatSimulation& AdsSimulation::format(AdFormat adFormat) const {
  switch (adFormat) {
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::Banner: return banner;
    case AdFormat::AppOpen: return appopen;
  }
  // Reached only by a value that is none of the four enumerators.
  return interstitial;
}

std::string AdsSimulation::Set(const std::string& path, const json& value) {
  auto it = Settings().find(path);
  if (it == Settings().end()) return "unknown setting '" + path + "'";
  std::string error = it->second(*this, value);
  // The path and the refused value are added to the reason: banner.fill=2 gives "banner.fill:
  // expected a chance from 0 to 1, got 2".
  return error.empty() ? error : path + ": " + error + ", got " + value.dump();
}

std::string AdsSimulation::Apply(const std::string& options) {
  // A JSON object of paths (as --remote-config keeps its source, which may hold commas).
  if (!options.empty() && options.front() == '{') {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so is reported on the next line.
    json doc = json::parse(options, nullptr, false);
    if (!doc.is_object()) return "not a list of settings: " + options;
    for (auto& [path, value] : doc.items())
      if (std::string e = Set(path, value); !e.empty()) return e;
    return {};
  }
  size_t pos = 0;
  // The last item moves pos to size + 1, which ends the loop. An empty string makes one round with
  // an empty item and succeeds, and doubled or trailing commas are skipped in the same way.
  while (pos <= options.size()) {
    size_t comma = options.find(',', pos);
    std::string item = options.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    pos = comma == std::string::npos ? options.size() + 1 : comma + 1;
    if (item.empty()) continue;
    // Only the first equals sign splits, so the value may contain more of them.
    size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0) return "expected path=value, got '" + item + "'";
    std::string text = item.substr(eq + 1);
    json value = json::parse(text, nullptr, false);
    // Text that is not JSON is taken as a string, so error=NoFill needs no quotes, while 0.5 and
    // true keep their JSON types. Arrays and objects also go back to plain text, as no setting
    // takes them.
    if (value.is_discarded() || value.is_structured()) value = text;
    if (std::string e = Set(item.substr(0, eq), value); !e.empty()) return e;
  }
  return {};
}

// Section and key are joined into the path Set expects: "fill" inside "interstitial" becomes
// interstitial.fill. Unlike Apply, which stops at the first error, this logs a bad entry and goes
// on with the rest.
void AdsSimulation::ApplyDocument(const json& doc, const std::string& file) {
  if (!doc.is_object()) {
    Log::Error(file + ": the ads simulation settings must be an object of sections");
    return;
  }
  for (auto& [section, fields] : doc.items()) {
    if (!fields.is_object()) {
      Log::Error(file + ": section '" + section + "' must be an object of settings");
      continue;
    }
    for (auto& [key, value] : fields.items())
      if (std::string e = Set(section + "." + key, value); !e.empty()) Log::Error(file + ": " + e);
  }
}

AdsSimulation AdsSimulation::Load() {
  AdsSimulation s;
  std::string file = Paths::Join(Paths::Assets(), "settings/AdsSimulation.json");
  // An absent file is no error; the defaults simply stand.
  if (auto text = ReadFile(file)) {
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) Log::Error(file + ": not JSON; the ads simulation keeps its built-in settings");
    else s.ApplyDocument(doc, file);
  }
  // The result is not looked at because each text was checked when it was added. When two options
  // name the same path, the one given later wins.
  for (const std::string& o : Options()) s.Apply(o);
  return s;
}

const std::vector<std::string>& AdsSimulation::CommandLineOptions() { return Options(); }

}  // namespace eng
