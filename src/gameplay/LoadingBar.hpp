#pragma once
// The loading overlay's progress bar: follows the scene load the level controller started.
#include <memory>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

namespace eng {
class Image;
struct AsyncOperation;
}  // namespace eng

class LoadingBar : public eng::Component {
 public:
  eng::Ref<eng::Image> fill;  // a filled image; its own when unset

  void Track(std::shared_ptr<eng::AsyncOperation> load);
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<eng::AsyncOperation> load_;
};
