#include "platform/crypto/Sha256.hpp"

// The plain SHA256_Init/Update/Final calls: the one-shot SHA256() of OpenSSL 3 first sets up its
// provider machinery (reading its configuration, a few milliseconds at start-up) for the same
// digest. They are kept, undeprecated, at this API level.
#define OPENSSL_API_COMPAT 10101
#include <openssl/sha.h>

namespace eng {

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256_CTX context;
  SHA256_Init(&context);
  SHA256_Update(&context, bytes.data(), bytes.size());
  SHA256_Final(digest, &context);
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(SHA256_DIGEST_LENGTH * 2);
  for (unsigned char byte : digest) {
    out.push_back(hex[byte >> 4]);
    out.push_back(hex[byte & 0xf]);
  }
  return out;
}

}  // namespace eng
