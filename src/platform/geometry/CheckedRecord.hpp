#pragma once
// Records read from a layout and then checked as a whole, so that values which cannot work
// together (a loop narrower than its road, a mesh without triangles) are a load error naming
// the file and the object. T has Reflect and `std::string Problem() const` (empty when fine).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Registry.hpp"

namespace eng {

template <class T>
struct CheckedRecordCodec {
  static const std::vector<FieldInfo>& Fields() {
    static const std::vector<FieldInfo> fields = [] {
      std::vector<FieldInfo> f;
      RecordBuilder<T> b{&f};
      T::Reflect(b);
      return f;
    }();
    return fields;
  }
  static void Read(const json& j, T& v, LoadContext& c) {
    if (!j.is_object()) c.Fail("expected an object, got " + j.dump());
    for (auto& item : j.items()) {
      const std::string& key = item.key();
      auto it = std::find_if(Fields().begin(), Fields().end(), [&](const FieldInfo& f) { return f.name == key; });
      if (it == Fields().end()) c.Fail("unknown field '" + key + "'");
      it->read(&v, item.value(), c);
    }
    std::string problem = v.Problem();
    if (!problem.empty()) c.Fail(problem);
  }
  static json Write(const T& v, SaveContext& s) {
    json o = json::object();
    for (auto& f : Fields()) o[f.name] = f.write(&v, s);
    return o;
  }
};

}  // namespace eng

#define ENG_CHECKED_RECORD(T) \
  template <>                 \
  struct eng::Codec<T> : ::eng::CheckedRecordCodec<T> {}
