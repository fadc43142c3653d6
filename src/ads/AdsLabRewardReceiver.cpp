/*
 * Counts rewards through an operation registered by name, which is how
 * BrenxAdsManager::DeliverReward calls the receiver it finds.
 */
#include "ads/AdsLabRewardReceiver.hpp"

#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"

void AdsLabRewardReceiver::RewardedVideoCompleted() {
  ++rewards;
  eng::Log::Info("AdsLab: reward received by AdsLabRewardReceiver (" + std::to_string(rewards) + ")");
}

ENG_COMPONENT(AdsLabRewardReceiver) { t.op("RewardedVideoCompleted", &AdsLabRewardReceiver::RewardedVideoCompleted); }
