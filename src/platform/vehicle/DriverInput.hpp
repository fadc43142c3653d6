#pragma once
// What a driver asks of a car in one physics step: the player (keys, gamepad, on-screen
// controls), the AI driver, the bot or a test.
namespace eng {

struct DriverInput {
  float throttle = 0;   // 0..1
  float brake = 0;      // 0..1; held at a standstill it reverses
  float steer = 0;      // -1 left .. 1 right
  float handbrake = 0;  // 0..1
  bool nitro = false;
};

// The player's input this step: the engine's "Throttle", "Brake", "Steer", "Handbrake" and
// "Nitro" axes (keys and gamepads feed them) combined with the on-screen driving controls.
DriverInput ReadPlayerInput();

}  // namespace eng
