#pragma once
// Sizes its object to what its layout group needs (a list's content grows with its rows), about
// the object's pivot, on the axes asked for.
#include "platform/ui/UiElement.hpp"

namespace eng {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter final : public UiElement {
 public:
  ContentSizeFitter() : UiElement(kSizeFitter) {}

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace eng

ENG_ENUM(eng::FitMode, Unconstrained, PreferredSize);
