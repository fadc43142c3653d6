/*
 * Prepares a race in one coroutine: it finds the two drivers, takes control from the player's car
 * and fills the cards. Next then hands both cars to the countdown's callback, which releases them.
 * The player and opponent references found by the coroutine are what UpdateUI and Next work on,
 * and each may be empty, so every use is tested.
 */
#include "track/OpponentSelection.hpp"

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "state/SaveData.hpp"
#include "track/VehicleStats.hpp"

namespace {

constexpr float kFindDelay = 0.1f;
constexpr float kBotReadsTheCards = 1;  // real seconds

// Looks on the root object, since the component passed in may sit lower in the car. Gives null for
// no car or no stats.
VehicleStats* StatsOf(const eng::Component* car) {
  return car ? car->transform().root().gameObject().GetComponent<VehicleStats>() : nullptr;
}

}  // namespace

void OpponentSelection::Start() { StartCoroutine(FindRacers()); }

eng::Routine OpponentSelection::FindRacers() {
  // Nothing is looked up before this scaled delay has passed, so until then the player's car is
  // not held by this screen.
  co_await eng::WaitForSeconds(kFindDelay);
  eng::GameObject* car = gameController ? gameController->player.get() : nullptr;
  player = car ? car->GetComponent<eng::VehicleController>() : nullptr;
  if (!player)
    eng::Log::Info(std::string("Player not found: ") +
                   (!gameController ? "no level controller is set" :
                    !car            ? "the level controller has no player car" :
                                      "the player car has no vehicle controller"));
  // The first computer driver of the scene that drives another car than the player's (the bot
  // drives the player's car with one).
  opponent = nullptr;
  // Inactive drivers are skipped. With no player car known, the first active driver is taken.
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (auto* ai = dynamic_cast<eng::AIDriver*>(c);
        ai && ai->gameObject().activeInHierarchy() && (!car || &ai->transform().root().gameObject() != car)) {
      opponent = ai;
      break;
    }
  if (!opponent) eng::Log::Info("Opponent not found: no computer driver in the scene");

  if (player) {
    player->canControl = false;
    VehicleStats* stats = StatsOf(player.get());
    int avatar = SaveData::Instance ? SaveData::Instance->playerAvatarIndex : 0;
    // Both ends are checked because the index comes from the save: with four pictures, 0 to 3 are
    // valid, and any other index keeps the avatar the stats already have.
    if (stats && avatar >= 0 && avatar < int(playerAvaters.size())) stats->avatar = playerAvaters[size_t(avatar)];
    else if (stats) eng::Log::Warning("OpponentSelection: no avatar picture for index " + std::to_string(avatar));
    // Comes after the avatar is set, since the card copies it from the stats. Without a player
    // neither card is filled.
    UpdateUI();
  }
  if (eng::AIDriver::botRequested) {
    // Real time, so the wait also passes while scaled time stands still.
    co_await eng::WaitForSecondsRealtime(kBotReadsTheCards);
    Next();
  }
}

// Missing save data or stats leave their part of the name empty, as in "Name ()". The opponent's
// card stays as it is when there is no opponent or it has no stats.
void OpponentSelection::UpdateUI() {
  VehicleStats* mine = StatsOf(player.get());
  if (playerAvatarUi && mine) playerAvatarUi->sprite = mine->avatar;
  if (playerNameUi) {
    std::string name = SaveData::Instance ? SaveData::Instance->playerName : std::string();
    playerNameUi->text = name + " (" + (mine ? mine->racerName : std::string()) + ")";
  }
  if (!opponent) return;
  VehicleStats* theirs = StatsOf(opponent.get());
  if (!theirs) return;
  if (opponentAvatarUi) opponentAvatarUi->sprite = theirs->avatar;
  if (opponentNameUi) opponentNameUi->text = theirs->racerName;
}

void OpponentSelection::Next() {
  gameObject().SetActive(false);
  if (!gameController) return;
  // Copied into locals so that the callback holds its own references and needs nothing from this
  // screen, which is already closed when the countdown ends.
  eng::Ref<eng::VehicleController> car = player;
  eng::Ref<eng::AIDriver> rival = opponent;
  gameController->StartCountDown([car, rival] {
    if (car) car->canControl = true;
    if (rival) rival->Restart();
  });
}

void OpponentSelection::Back() {
  if (gameController) gameController->MainMenu();
}

ENG_COMPONENT(OpponentSelection) {
  t.field("gameController", &OpponentSelection::gameController);
  t.field("playerAvaters", &OpponentSelection::playerAvaters);
  t.field("playerAvatarUi", &OpponentSelection::playerAvatarUi);
  t.field("playerNameUi", &OpponentSelection::playerNameUi);
  t.field("opponentAvatarUi", &OpponentSelection::opponentAvatarUi);
  t.field("opponentNameUi", &OpponentSelection::opponentNameUi);
  t.op("Next", &OpponentSelection::Next);
  t.op("Back", &OpponentSelection::Back);
}
