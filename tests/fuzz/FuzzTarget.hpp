#pragma once
// Fuzz targets: one function per parser of outside or stored input, fed arbitrary bytes. The
// same functions run under libFuzzer (the fuzz preset, tools/fuzz) and, over the committed
// corpus in tests/fuzz/corpus/<target>/, in the test suite, so that a crash once found stays
// fixed.
//
//   STUNTWAY_FUZZ_TARGET(ProgressFile) {   // data, size
//     ...
//   }
//
// A target must not crash, hang, leak or hit undefined behaviour on any input; it may check
// what the game promises (a reset file verifies, a round trip keeps the values) with FUZZ_CHECK.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Target = void (*)(const std::uint8_t* data, std::size_t size);

struct Registered {
  const char* name;
  Target run;
};

std::vector<Registered>& Targets();
bool Register(const char* name, Target run);
const Registered* Find(const std::string& name);

// A promise of the game broken by an input: prints what and aborts, so the fuzzer keeps it.
[[noreturn]] void Broken(const char* what, const char* file, int line);

// A scratch folder of this process (on a memory file system where there is one), made once.
const std::string& ScratchDir();
// The engine every target shares: the game's assets, a data folder in the scratch folder,
// headless, quiet log, progress writes without waiting for the disk.
void EnsureEngine();

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) ::fuzz::Broken(#condition, __FILE__, __LINE__); \
  } while (0)

#define STUNTWAY_FUZZ_TARGET(Name)                                                     \
  static void Name##Fuzz(const std::uint8_t* data, std::size_t size);                  \
  [[maybe_unused]] static const bool Name##Registered = ::fuzz::Register(#Name, &Name##Fuzz); \
  static void Name##Fuzz([[maybe_unused]] const std::uint8_t* data, [[maybe_unused]] std::size_t size)
