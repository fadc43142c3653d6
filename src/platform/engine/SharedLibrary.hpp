#pragma once
// A system library opened on the first call into it instead of at start-up, so that a run that
// never calls it (a headless run: no window, no sound device, no web request) never maps it, nor
// the dozens of libraries it brings in; loading those was most of a headless start.
#include <mutex>
#include <string>

namespace eng {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname) : soname_(soname) {}
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The function `name` of the library as a `F`; null, logged as an error, when the library
  // cannot be opened or lacks it. Safe from any thread.
  template <class F>
  F Find(const char* name) {
    return reinterpret_cast<F>(Address(name));
  }
  // Why the library could not be opened; empty while it could.
  const std::string& error();

 private:
  void* Address(const char* name);
  void Open();

  const char* soname_;
  std::once_flag opened_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace eng

// In a function that forwards to the library's function of the same name: `real`, that
// function, looked up on the first call.
#define ENG_LIBRARY_FUNCTION(library, name) static const auto real = (library).Find<decltype(&name)>(#name)
