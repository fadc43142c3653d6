// Links go out only as http, https or store links, each as one argument with no shell between.
#include <gtest/gtest.h>

#include "platform/engine/Application.hpp"
#include "platform/engine/Log.hpp"

namespace {

struct LinkCase {
  const char* link;
  bool opened;
};
// Lets the test framework show the link in its messages instead of the raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.link; }

const LinkCase kLinks[] = {
    {"https://play.google.com/store/apps/details?id=com.stuntway.game", true},
    {"http://example.com/a?b=c", true},
    {"market://details?id=com.stuntway.game", true},
    {"javascript:alert(1)", false},
    {"file:///etc/passwd", false},
    {"HTTPS://example.com", false},
    {"https://example.com/ ; rm -rf ~", false},
    {"https://example.com/\nsecond", false},
    {"", false},
};

class Links : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Links, OnlyHttpHttpsAndStoreLinksWithoutSpacesOpen) {
  eng::LogCapture log;
  // The list may already hold links from earlier cases, so the test checks its growth by one or
  // none.
  size_t before = eng::Application::openedUrls().size();
  EXPECT_EQ(eng::Application::OpenURL(GetParam().link), GetParam().opened);
  EXPECT_EQ(eng::Application::openedUrls().size(), before + (GetParam().opened ? 1 : 0));
  // The warning quotes the link and must appear exactly when the link is refused.
  EXPECT_EQ(log.Contains(std::string("Refusing to open a link that is not http, https or market: ") + GetParam().link,
                         eng::LogLevel::Warning),
            !GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Application, Links, ::testing::ValuesIn(kLinks));

}  // namespace
