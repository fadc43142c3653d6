/*
 * Merges the on-screen controls with the engine axes: pedals take the stronger source, while
 * steering adds both and clamps, so 0.7 plus 0.6 gives 1 and opposite pulls cancel.
 */
#include "platform/input/Input.hpp"
#include "platform/vehicle/DriverInput.hpp"
#include "platform/vehicle/MobileControls.hpp"

namespace eng {

DriverInput ReadPlayerInput() {
  DriverInput in = MobileControls::Read();
  in.throttle = Clamp01(std::max(in.throttle, Input::GetAxis("Throttle")));
  in.brake = Clamp01(std::max(in.brake, Input::GetAxis("Brake")));
  in.steer = Clamp(in.steer + Input::GetAxis("Steer"), -1, 1);
  in.handbrake = Clamp01(std::max(in.handbrake, Input::GetAxis("Handbrake")));
  in.nitro = in.nitro || Input::GetAxis("Nitro") > 0.5f;
  return in;
}

}  // namespace eng
