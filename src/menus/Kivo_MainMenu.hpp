#pragma once
// The main menu, the hub between the start-up scenes and the selection screens: the player's
// picture, name and language flag, the coins, the play and car buttons, rating, more games and
// the exit dialog. On the first arrival of each process it sends the player straight into a
// gameplay level; on the first visit of a fresh installation after that it opens the profile.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "state/SavedIndex.hpp"
#include "state/SharedEnums.hpp"

namespace eng {
class Image;
class Text;
}  // namespace eng

class PlayerProfileWindow;

// The flag shown for a language.
struct CountryLanguage {
  Language language = Language::English;
  std::string flag;  // picture path under assets/
  static void Reflect(eng::RecordBuilder<CountryLanguage>& t) {
    t.field("language", &CountryLanguage::language).field("flag", &CountryLanguage::flag);
  }
};

class Kivo_MainMenu : public eng::Component {
 public:
  Scenes NextScene = Scenes::PlayerSelection;  // the play button's scene
  // Profile pictures: 0 the default, 1 and up the ones the profile window offers.
  std::vector<std::string> avaterImages;
  eng::Ref<eng::Image> selectedAvatarFrame;
  eng::Ref<eng::Text> playerName;
  std::vector<CountryLanguage> languages;
  eng::Ref<eng::Image> countryFlag;
  eng::Ref<PlayerProfileWindow> profileDialog;
  eng::Ref<eng::GameObject> specialOfferBtn;  // optional
  eng::Ref<eng::Text> availableCoins;
  eng::Ref<eng::GameObject> HelpScreen;
  eng::Ref<eng::GameObject> ExitDialogue;
  int SequenceID = 0;  // the banner's sequence number, for the ads facade's log

  void PlayBtn();
  void CarSelectionBtn();
  void ShowRateUs();
  void MoreFunBtn();
  void Exit();
  // Starts the progress over: a new game replaces the record and the file.
  void ResetSaveData();
  void ShowInitAd();
  void UpdateCoins();
  void UpdateProfile();
  // The flag picture of a language; empty when `languages` has none for it.
  std::string GetCountryFlag(Language lan) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  SavedIndex avatarIndex_{"playerAvatarIndex"};
  SavedIndex languageIndex_{"language"};
};
