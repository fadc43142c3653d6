// libFuzzer's entry for one target, named by STUNTWAY_FUZZ_NAME when this file is compiled.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTarget.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Registered* target = [] {
    const fuzz::Registered* t = fuzz::Find(STUNTWAY_FUZZ_NAME);
    if (!t) {
      std::fprintf(stderr, "fuzz: no target named %s\n", STUNTWAY_FUZZ_NAME);
      std::exit(2);
    }
    return t;
  }();
  target->run(data, size);
  return 0;
}
