/*
 * Registers the special offer on top of RewardDialogOffer, adding no fields or operations.
 */
#include "ads/SpecialRewardOfferWall.hpp"

ENG_COMPONENT(SpecialRewardOfferWall) { t.base<RewardDialogOffer>(); }
