/*
 * Gives the tests two paths that the build passes in as macros.
 */
#include "support/TestPaths.hpp"

namespace test {
const char* SourceAssets() { return STUNTWAY_SOURCE_ASSETS_DIR; }
const char* GameBinary() { return STUNTWAY_GAME_BINARY; }
}  // namespace test
