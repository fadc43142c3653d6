// The save file's hash: the standard SHA-256, so saves written by earlier builds still check.
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Sha256.hpp"

namespace {

TEST(Sha256, MatchesTheStandardDigestsAcrossBlockAndPaddingEdges) {
  std::string everyByte;
  for (int i = 0; i < 1024; ++i) everyByte.push_back(char(i & 0xff));
  const struct {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // The length still fits in the last block, just does not, a whole block, two blocks less one.
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
      // Bytes above 127 (a save holds UTF-8 names).
      {everyByte, "785b0751fc2c53dc14a4ce3d800e69ef9ce1009eb327ccf458afe09c242c26c9"},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::Sha256Hex(c.bytes), c.digest) << c.bytes.size() << " bytes";
}

}  // namespace
