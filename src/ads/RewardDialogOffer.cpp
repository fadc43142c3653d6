/*
 * A repeated check switches the dialog and its button on when a video is available and requests a
 * load when none is. Pressing the button asks the facade for the video and stores the receiver
 * code. The reward arrives in RewardedVideoCompleted, through the legacy completed event or the
 * registered operation, which hides the dialog, pays, informs the listeners and requests the next
 * video. The event subscription follows OnEnable and OnDisable, while the repeated check begins in
 * Start.
 */
#include "ads/RewardDialogOffer.hpp"

#include "ads/BrenxAdsManager.hpp"
#include "ads/Kivo_AdsManager.hpp"
#include "ads/TorviAds.hpp"
#include "menus/Helper.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace {
constexpr float kExaminationInterval = 0.1f;
constexpr eng::Color kRefusalRed{1, 0, 0, 1};
}  // namespace

void RewardDialogOffer::OnEnable() {
  eng::Ref<RewardDialogOffer> self(this);
  completedSubscription_ = TorviAds::onRewardedVideoAdCompletedEvent.Subscribe([self] {
    if (self) self->RewardedVideoCompleted();
  });
}

void RewardDialogOffer::OnDisable() {
  TorviAds::onRewardedVideoAdCompletedEvent.Unsubscribe(completedSubscription_);
  completedSubscription_ = 0;
}

void RewardDialogOffer::Start() {
  if (OfferWallDialog) OfferWallDialog->SetActive(false);
  // The button stays unusable until an examination finds a video.
  SetWatchButtonUsable(false);
  if (PreloadsAtStart())
    if (TorviAds* ads = TorviAds::Instance()) ads->LoadRewarded(SequenceID);
  // The check is scheduled by name: this string, the one ShowRewardedVideo cancels and the one
  // registered for the operation must stay the same.
  InvokeRepeating("CheckRewardedVideo", 0, kExaminationInterval);
}

void RewardDialogOffer::SetWatchButtonUsable(bool usable) const {
  if (!watchAdButton) return;
  // The object is switched on here but not off; an unusable button keeps its active state and just
  // stops reacting and animating.
  if (usable) watchAdButton->gameObject().SetActive(true);
  watchAdButton->interactable = usable;
  if (auto* animator = watchAdButton->GetComponent<eng::Animator>()) animator->SetEnabled(usable);
}

void RewardDialogOffer::CheckRewardedVideo() {
  TorviAds* ads = TorviAds::Instance();
  if (!ads || !ads->IsRewardedVideoAvailable(SequenceID)) {
    // Repeated at each examination while no video is available. A dialog that is already open is
    // not hidden on this path.
    if (ads) ads->LoadRewarded(SequenceID);
    return;
  }
  if (OfferWallDialog) OfferWallDialog->SetActive(true);
  SetWatchButtonUsable(true);
}

void RewardDialogOffer::ShowRewardedVideo() {
  Kivo_AdsManager::ShowRewardedVideo(SequenceID, "Rewarded Video");
  // Once the reward has hidden the dialog, nothing else here opens it again, so ending the check
  // makes the offer a single one.
  if (showOneTime && IsInvoking("CheckRewardedVideo")) CancelInvoke("CheckRewardedVideo");
  eng::Prefs::SetInt("RewardedVideo", ReceiverCode());
  // No video came up (none loaded yet): say so rather than leave the press unanswered.
  BrenxAdsManager* manager = BrenxAdsManager::instance.get();
  // The request returns no result, so the outcome is read from the mediation manager; a missing
  // manager counts as no video.
  if (!manager || !manager->IsRewardedVideoShowing())
    ShowInfo(eng::Localization::GetText("offers/no_video_info_text", "No video is ready yet. Please try again soon."),
             kRefusalRed);
}

void RewardDialogOffer::RewardedVideoCompleted() {
  if (OfferWallDialog) OfferWallDialog->SetActive(false);
  SetWatchButtonUsable(false);
  // Paying comes before the listeners and the message, so they find the offer's own reward already
  // granted, such as coins already added.
  Pay();
  onComplete.Invoke();
  if (objectToSendMessage && !messageMethodName.empty()) objectToSendMessage->SendMessage(messageMethodName);
  if (TorviAds* ads = TorviAds::Instance()) ads->LoadRewarded(SequenceID);
}

void RewardDialogOffer::ShowInfo(const std::string& message, eng::Color color) const {
  if (!infoText) return;
  eng::Text* text = infoText->GetComponentInChildren<eng::Text>();
  // A message fades its text out and switches it off; the next message takes it again.
  if (!text) text = infoText->GetComponentInChildren<eng::Text>(true);
  if (text) Helper::ShowMessage(text, message, color, 2);
}

ENG_COMPONENT(RewardDialogOffer) {
  t.field("OfferWallDialog", &RewardDialogOffer::OfferWallDialog);
  t.field("watchAdButton", &RewardDialogOffer::watchAdButton);
  t.field("infoText", &RewardDialogOffer::infoText);
  t.field("SequenceID", &RewardDialogOffer::SequenceID);
  t.field("showOneTime", &RewardDialogOffer::showOneTime);
  t.field("objectToSendMessage", &RewardDialogOffer::objectToSendMessage);
  t.field("messageMethodName", &RewardDialogOffer::messageMethodName);
  t.field("onComplete", &RewardDialogOffer::onComplete);
  t.op("CheckRewardedVideo", &RewardDialogOffer::CheckRewardedVideo);
  t.op("ShowRewardedVideo", &RewardDialogOffer::ShowRewardedVideo);
  t.op("RewardedVideoCompleted", &RewardDialogOffer::RewardedVideoCompleted);
}
