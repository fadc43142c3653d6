/*
 * Appends each ad-revenue record as a line of JSON to a file in the persistent data directory,
 * opening and closing the file on every call.
 */
#include "platform/ads/AttributionStandIn.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"

namespace eng {

std::string AttributionStandIn::FilePath() { return Paths::Join(Paths::PersistentData(), "AdRevenue.jsonl"); }

void AttributionStandIn::TrackAdRevenue(const AdRevenueRecord& r) {
  nlohmann::ordered_json line = {{"source", r.source},   {"revenue", r.revenue},     {"currency", r.currency},
                                 {"network", r.network}, {"adUnit", r.adUnit},       {"placement", r.placement},
                                 {"time", Time::realtimeSinceStartup()}};
  // The replace handler swaps invalid UTF-8 in the texts for a replacement character; the default
  // handler would throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::string path = FilePath();
  MakeDirectories(Paths::PersistentData());
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << text;
  // Flushing first makes a failed write show in the stream state tested next.
  out.flush();
  if (!out) Log::Error("Attribution: cannot append the ad revenue record to " + path);
}

}  // namespace eng
