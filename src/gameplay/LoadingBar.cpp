#include "gameplay/LoadingBar.hpp"

#include <algorithm>

#include "platform/engine/Registry.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/Image.hpp"

void LoadingBar::Awake() {
  if (!fill) fill = GetComponent<eng::Image>();
}

void LoadingBar::Track(std::shared_ptr<eng::AsyncOperation> load) {
  load_ = std::move(load);
  if (fill) fill->SetFillAmount(0);
}

void LoadingBar::Update() {
  // The files are read up to 0.9; the rest is the switch to the new scene.
  if (load_ && fill) fill->SetFillAmount(std::min(load_->progress / 0.9f, 1.0f));
}

ENG_COMPONENT(LoadingBar) { t.field("fill", &LoadingBar::fill); }
