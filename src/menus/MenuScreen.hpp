#pragma once
// Steps that the selection screens share: opening behind the screen fader, loading the progress
// file once per process, registering ad actions, and the loading bar of a pending scene load.
#include <memory>
#include <string>

#include "platform/engine/SceneManager.hpp"

namespace eng {
class Image;
}

namespace menu {

// Fades the screen fader out over 1 s of real time, when there is one.
void RevealScreen();
// Time scale 1 and the global audio pause lifted.
void ResumeWorld();
// Reads the progress file into a fresh record, and applies its language, unless a scene of
// this process has done so.
void LoadProgressOnce();
// One ad action for the interstitial pacer; nothing when the scenes hold no ad interface.
void RegisterAdAction();
// The bar follows the load, and is full once the load has read its files (0.9).
void ShowLoadProgress(const std::shared_ptr<eng::AsyncOperation>& async, eng::Image* bar);
// The back key of a phone (Escape on the desktop) is held in this frame.
bool BackKeyHeld();

}  // namespace menu
