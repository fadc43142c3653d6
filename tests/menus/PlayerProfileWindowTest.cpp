// The profile window: the name rules (at least 3 characters once the white space around it is
// left out; saved as typed), the avatar toggles saving at once, and the language shown.
#include "menus/PlayerProfileWindow.hpp"

#include "menus/Kivo_MainMenu.hpp"
#include "menus/SceneTestSupport.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiDriver.hpp"
#include "state/Kivo_SaveLoad.hpp"

namespace {

// Each test starts on a first visit, with the profile window open over the main menu. It then
// types, clicks or changes the record, and compares what the window shows, what the menu behind it
// shows and what the progress file holds. Saved reads that file apart from the live record, so a
// value that was only changed in memory is not mistaken for a saved one.
class Profile : public menutest::MenuTest {
 protected:
  // FIRST_TIME is left unset on purpose, as that is what makes the window open. A failed ASSERT
  // here keeps the test body from running, so tests can use `window` without checking it.
  void SetUp() override {
    Kivo_GameController::FirstGamePlay = false;
    Open("MainMenu");  // the first visit: the window opens by itself
    window = First<PlayerProfileWindow>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(Shown("ProfileWindow"));
    // Waits out the menu's fade, which holds the pointer; the clicks in the tests depend on it.
    Seconds(1);
  }
  // Replaces the whole text of the field and saves nothing by itself.
  void Type(const std::string& name) { window->playerNameIF->SetText(name); }
  // LoadProgress fills SaveData::Instance, so a blank record takes its place during the load and
  // the same live object is put back afterwards. The result is a copy, and later changes to the
  // live record do not show in it.
  static SaveData Saved() {
    auto keep = SaveData::Instance;
    SaveData::Instance = std::make_shared<SaveData>();
    Kivo_SaveLoad::LoadProgress();
    SaveData saved = *SaveData::Instance;
    SaveData::Instance = keep;
    return saved;
  }
  std::string Message() const { return window->messageText->text; }
  eng::Color MessageColour() const { return window->messageText->color; }
  // Taken from the menu's text, not from the record, so it also shows whether the menu was
  // redrawn.
  std::string ShownName() const { return First<Kivo_MainMenu>()->playerName->text; }
  PlayerProfileWindow* window = nullptr;
};

struct NameCase {
  const char* name;
  const char* typed;
  bool saved;
  const char* shown;  // on the main menu after saving
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// The rows sit on both sides of the limit of three and count characters, not bytes: "éé" is four
// bytes but two characters and is refused, while "élé" is five bytes and three characters and
// passes. Ideographic spaces are trimmed like plain ones.
const NameCase kNames[] = {
    {"TwoLettersInSpaces", "  ab  ", false, "(NO NAME)"},
    {"TwoLettersInIdeographicSpaces", "\u3000ab\u3000", false, "(NO NAME)"},
    {"TwoAccentedLettersInFourBytes", "éé", false, "(NO NAME)"},
    {"ThreeLettersInSpaces", "  abc  ", true, "ABC"},
    {"ThreeAccentedLetters", "élé", true, "ÉLÉ"},
};

class ProfileNames : public Profile, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProfileNames, ShorterThanThreeCharactersIsRefusedElseSavedAsTyped) {
  const NameCase& c = GetParam();
  Type(c.typed);
  ASSERT_TRUE(eng::UiDriver::Click("ProfileWindow/Panel/Save"));
  if (c.saved) {
    EXPECT_EQ(Message(), "Profile Saved Successfully!");
    EXPECT_FLOAT_EQ(MessageColour().b, 0.015686275f);
    // The file keeps the spaces around "  abc  "; trimming and capitals apply only to what the
    // menu shows.
    EXPECT_EQ(Saved().playerName, c.typed);
    // The two waits, 54 and 12 frames, stand on either side of the one-second close: still open at
    // 0.9 s, gone by 1.1 s.
    Seconds(0.9);
    EXPECT_TRUE(Shown("ProfileWindow"));
    Seconds(0.2);
    EXPECT_FALSE(Shown("ProfileWindow")) << "it closes itself a second later";
  } else {
    EXPECT_EQ(Message(), "Please enter atleast 3 characters in the Name Field!");
    EXPECT_EQ(MessageColour().r, 1);
    EXPECT_EQ(MessageColour().g, 0);
    // This is the record's default name, so the refused text never reached the file.
    EXPECT_EQ(Saved().playerName, "(No Name)");
    Seconds(2);
    EXPECT_TRUE(Shown("ProfileWindow")) << "a refused name keeps the window open";
  }
  EXPECT_EQ(ShownName(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Profile, ProfileNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// Close does not apply the three-character rule that Save does, so even an empty name is stored.
TEST_F(Profile, ClosingStoresTheFieldAsTypedEvenEmpty) {
  Type("");
  ASSERT_TRUE(eng::UiDriver::Click("ProfileWindow/Panel/Close"));
  EXPECT_FALSE(Shown("ProfileWindow"));
  EXPECT_EQ(Saved().playerName, "");
}

TEST_F(Profile, AnAvatarToggleSavesItsPictureAtOnce) {
  ASSERT_TRUE(eng::UiDriver::Click("ProfileWindow/Panel/Avatars/Avatar3"));
  // Read before Save or Close is clicked, so the toggle alone must have written the file.
  EXPECT_EQ(Saved().playerAvatarIndex, 3);
  EXPECT_EQ(window->previewAvatarFrame->sprite, "pictures/avatars/avatar_3.png");
  EXPECT_EQ(Component<eng::Image>("ProfileWindow/Panel/Avatars/Avatar3/Image")->sprite, "pictures/avatars/avatar_3.png");
  // The menu's own avatar is checked only once the window has closed.
  ASSERT_TRUE(eng::UiDriver::Click("ProfileWindow/Panel/Close"));
  EXPECT_EQ(First<Kivo_MainMenu>()->selectedAvatarFrame->sprite, "pictures/avatars/avatar_3.png");
}

TEST_F(Profile, ShowsTheLanguageFlagAndMemberNameClamped) {
  SaveData::Instance->language = Language::Vietnamese;
  window->UpdateLanguage();
  EXPECT_EQ(window->languageName->text, "Vietnamese");
  EXPECT_EQ(window->selectedLanguageCountryFlag->sprite, "pictures/flags/Vietnamese.png");
  // 12 lies past the last language, and both the name and the flag must fall back to that last
  // one, Chinese.
  SaveData::Instance->language = Language(12);
  window->UpdateLanguage();
  EXPECT_EQ(window->languageName->text, "Chinese");
  EXPECT_EQ(window->selectedLanguageCountryFlag->sprite, "pictures/flags/Chinese.png");
}

TEST_F(Profile, ChoosingALanguageThereRedrawsTheWindowAndTheMenu) {
  ASSERT_TRUE(eng::UiDriver::Click("ProfileWindow/Panel/ChangeLanguage"));
  ASSERT_TRUE(Shown("LanguagePanel"));
  ASSERT_TRUE(eng::UiDriver::Click("LanguagePanel/Panel/Grid/Spanish"));
  EXPECT_EQ(eng::Localization::language(), "Spanish");
  EXPECT_EQ(window->languageName->text, "Spanish");
  EXPECT_EQ(First<Kivo_MainMenu>()->countryFlag->sprite, "pictures/flags/Spanish.png");
  // The button's label shows that the window's fixed texts are translated as well, not just the
  // language name and flag.
  EXPECT_EQ(Component<eng::Text>("ProfileWindow/Panel/Save/Label")->text, "GUARDAR");
}

}  // namespace
