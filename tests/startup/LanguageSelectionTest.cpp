// The language choice: member names in any letter case are chosen and saved; anything else
// changes nothing; the saved language reaches the localization service, clamped to the members.
#include "startup/LanguageSelection.hpp"

#include "menus/SceneTestSupport.hpp"
#include "state/Kivo_SaveLoad.hpp"

namespace {

class LanguageChoice : public menutest::MenuTest {
 protected:
  // Writes a fresh record first, so a rejected name leaves a readable file holding the default
  // language.
  LanguageChoice() {
    SaveData::Instance = std::make_shared<SaveData>();
    Kivo_SaveLoad::SaveProgress();
    eng::GameObject* g = eng::GameObject::Create("Languages");
    choice = g->AddComponent<LanguageSelection>();
    choice->onLenguageChange.AddListener([this] { ++raised; });
  }
  // The language the progress file holds.
  static Language Saved() {
    // Replaces the record in memory before loading, so the answer comes from the file and not from
    // what SelectLanguage left behind. Callers lose the previous SaveData::Instance.
    SaveData::Instance = std::make_shared<SaveData>();
    Kivo_SaveLoad::LoadProgress();
    return SaveData::Instance->language;
  }
  LanguageSelection* choice = nullptr;
  int raised = 0;
};

struct NameCase {
  const char* name;
  const char* argument;
  // Whether the name is accepted: then the event is raised once and no warning is logged;
  // otherwise there is a warning and no event.
  bool taken;
  Language expected;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// The rejected rows expect English, the language of a fresh record. The row "1" shows that a
// numeric value is refused even though it lies within the members' range.
const NameCase kNames[] = {
    {"MemberName", "Arabic", true, Language::Arabic},
    {"AnyLetterCase", "jApAnEsE", true, Language::Japanese},
    {"NotAMember", "Klingon", false, Language::English},
    {"Empty", "", false, Language::English},
    {"ANumber", "1", false, Language::English},
};

class LanguageNames : public LanguageChoice, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LanguageNames, OnlyMemberNamesAreChosenAndSaved) {
  choice->SelectLanguage(GetParam().argument);
  EXPECT_EQ(raised, GetParam().taken ? 1 : 0);
  std::string warning = "SelectLanguage: '" + std::string(GetParam().argument) + "' is not a language; nothing changes";
  EXPECT_EQ(log.Contains(warning, eng::LogLevel::Warning), !GetParam().taken);
  // Comes last because Saved swaps out the shared record.
  EXPECT_EQ(Saved(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(LanguageChoice, LanguageNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageChoice, UpdateLocalizationAppliesTheSavedLanguageClampedToTheMembers) {
  SaveData::Instance->language = Language::Turkish;
  choice->UpdateLocalization();
  EXPECT_EQ(eng::Localization::language(), "Turkish");
  // Out of range on purpose: 57 is above the last member, 11, so Chinese is applied.
  SaveData::Instance->language = Language(57);  // a file from elsewhere that passed its digest
  choice->UpdateLocalization();
  choice->UpdateLocalization();
  EXPECT_EQ(eng::Localization::language(), "Chinese");
  EXPECT_EQ(int(SaveData::Instance->language), 57) << "the stored value is kept";
  // Two updates with the same bad value give one warning, so repeated calls do not fill the log.
  EXPECT_EQ(log.Count("Saved language 57 is outside 0..11; using 11"), 1);
}

TEST_F(LanguageChoice, TheChosenLanguageIsMarked) {
  // Marks are matched by position: Hindi leaves the one at index 2 on and switches the two before
  // it off.
  for (int i = 0; i < 3; ++i) choice->marks.push_back(eng::GameObject::Create("Mark" + std::to_string(i)));
  choice->SelectLanguage("Hindi");
  EXPECT_FALSE(choice->marks[0]->activeSelf());
  EXPECT_FALSE(choice->marks[1]->activeSelf());
  EXPECT_TRUE(choice->marks[2]->activeSelf());
}

}  // namespace
