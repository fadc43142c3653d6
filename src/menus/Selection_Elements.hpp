/*
 * Gathers the loading display, car details, cash line and buttons of one screen into a plain
 * record of references. It has no behaviour of its own: Reflect ties every reference to a name,
 * and code holding the record reads and writes the controls through it.
 */
#pragma once
// The controls of the showroom screen that its component writes.
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

struct Selection_Elements {
  eng::Ref<eng::GameObject> LoadingScreen;
  eng::Ref<eng::Image> FillBar;
  eng::Ref<eng::GameObject> lockedIndicator;
  eng::Ref<eng::Text> availableCashText, nameText;
  eng::Ref<eng::Image> Speed_Bar, Handling_Bar, Acceleration_Bar;
  eng::Ref<eng::Text> InfoText;
  eng::Ref<eng::GameObject> PlayLevelsBtn;  // optional
  eng::Ref<eng::GameObject> NextBtn, PrevBtn;
  eng::Ref<eng::GameObject> buyBtn;  // with a descendant text named "Price"
  eng::Ref<eng::GameObject> rewardedVideoUnlockBtn;

  // The strings match the member names exactly. A new member needs its own field call here, or the
  // reflection layer has no name for it and cannot fill the reference. The calls chain because
  // field hands back something that takes another field call.
  static void Reflect(eng::RecordBuilder<Selection_Elements>& t) {
    t.field("LoadingScreen", &Selection_Elements::LoadingScreen).field("FillBar", &Selection_Elements::FillBar);
    t.field("lockedIndicator", &Selection_Elements::lockedIndicator);
    t.field("availableCashText", &Selection_Elements::availableCashText);
    t.field("nameText", &Selection_Elements::nameText).field("Speed_Bar", &Selection_Elements::Speed_Bar);
    t.field("Handling_Bar", &Selection_Elements::Handling_Bar);
    t.field("Acceleration_Bar", &Selection_Elements::Acceleration_Bar);
    t.field("InfoText", &Selection_Elements::InfoText).field("PlayLevelsBtn", &Selection_Elements::PlayLevelsBtn);
    t.field("NextBtn", &Selection_Elements::NextBtn).field("PrevBtn", &Selection_Elements::PrevBtn);
    t.field("buyBtn", &Selection_Elements::buyBtn);
    t.field("rewardedVideoUnlockBtn", &Selection_Elements::rewardedVideoUnlockBtn);
  }
};
