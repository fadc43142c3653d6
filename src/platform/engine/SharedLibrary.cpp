#include "platform/engine/SharedLibrary.hpp"

#include <dlfcn.h>

#include "platform/engine/Log.hpp"

namespace eng {

void SharedLibrary::Open() {
  std::call_once(opened_, [this] {
    // Kept out of the global scope; dlsym on the handle finds the library's own functions,
    // never the game's forwarding functions of the same names.
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    error_ = why ? why : std::string(soname_) + " cannot be opened";
    Log::Error("Cannot load " + std::string(soname_) + ": " + error_);
  });
}

const std::string& SharedLibrary::error() {
  Open();
  return error_;
}

void* SharedLibrary::Address(const char* name) {
  Open();
  if (!handle_) return nullptr;
  void* f = dlsym(handle_, name);
  if (!f) Log::Error(std::string(soname_) + " has no function " + name);
  return f;
}

}  // namespace eng
