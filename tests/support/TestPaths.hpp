#pragma once
// Where the tests find the game's data and the game program of this build. Only
// TestPaths.cpp knows the checkout's and the build's paths, so that every other test object is
// the same in every checkout.

namespace test {
// The source tree's assets/ folder.
const char* SourceAssets();
// The game program built beside the tests.
const char* GameBinary();
}  // namespace test

#define STUNTWAY_SOURCE_ASSETS (::test::SourceAssets())
#define STUNTWAY_BINARY (::test::GameBinary())
