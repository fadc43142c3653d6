#pragma once
#include <string>
#include <string_view>

namespace eng {

// SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace eng
