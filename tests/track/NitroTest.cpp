// Nitro pads, the cars' nitro engine and the fixed-speed nitro.
#include <gtest/gtest.h>

#include "TrackTestSupport.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "track/NitroTriggerer.hpp"
#include "track/PlayerNitro.hpp"
#include "track/VehicleNitro.hpp"

namespace {

using eng::Vec3;

using tracktest::Car;
using tracktest::MakeCar;

// Calls the trigger handlers and nitro methods directly, then steps the engine in frames of 0.02 s
// and reads back speeds, flags and flames. Every test starts its own engine fixture before it
// creates an object and sets gravity to zero, so that changes of velocity can be put down to the
// nitro. The scene runs one frame before the first pad entry or nitro push. Times are therefore
// counted in frames: 50 frames are 1 s.
struct Pad {
  NitroTriggerer* pad;
  eng::MeshRenderer* renderer;
  eng::BoxCollider* trigger;
};
// The pad script goes on last, when the collider, the renderer and the audio source are already on
// the object. The tests read its audio source later without assigning it.
Pad MakePad(Vec3 where) {
  auto* g = eng::GameObject::Create("NitroPad");
  g->transform().SetPosition(where);
  auto* trigger = g->AddComponent<eng::BoxCollider>();
  trigger->isTrigger = true;
  auto* renderer = g->AddComponent<eng::MeshRenderer>();
  g->AddComponent<eng::AudioSource>()->clip = "audio/sfx/nitro_whoosh.wav";
  return {g->AddComponent<NitroTriggerer>(), renderer, trigger};
}

TEST(NitroTriggerer, PushesRacingCarsHidesAndComesBackAfterItsRespawnTime) {
  test::EngineFixture f;
  eng::Physics::SetGravity({0, 0, 0});
  // The play count below must be exactly 1, so plays recorded before this test are dropped.
  if (auto* audio = eng::NullAudioBackend::Active()) audio->ClearRecord();
  Pad p = MakePad({0, 0, 500});
  Car player = MakeCar<VehicleNitro>("Player");
  Car enemy = MakeCar<VehicleNitro>("Enemy");
  Car bare = MakeCar("Player");
  Car crate = MakeCar<VehicleNitro>("Untagged");
  f.engine->Frame(0.02f);

  p.pad->OnTriggerEnter(*crate.part);  // neither tag: nothing at all
  EXPECT_TRUE(p.renderer->enabled());
  EXPECT_FALSE(crate.root->GetComponent<VehicleNitro>()->NOS);

  auto* roof = eng::GameObject::Create("Roof", &player.root->transform())->AddComponent<eng::BoxCollider>();
  p.pad->OnTriggerEnter(*player.part);
  p.pad->OnTriggerEnter(*roof);  // the car's second collider in the same step: the pad is hidden
  // Two entries with no frame between them give one sound: the second neither replays it nor
  // starts the pad over.
  EXPECT_EQ(tracktest::TimesPlayed("audio/sfx/nitro_whoosh.wav"), 1);
  auto* nitro = player.root->GetComponent<VehicleNitro>();
  EXPECT_TRUE(nitro->NOS);
  // The pad's own settings are untouched here, so 70 is what it hands over by default. An
  // untouched VehicleNitro pushes with 10, as the cases of the per-mode test show.
  EXPECT_EQ(nitro->forceValue, 70);
  EXPECT_EQ(nitro->maxVelocity, 50);
  EXPECT_FALSE(p.renderer->enabled());
  EXPECT_FALSE(p.trigger->enabled());
  EXPECT_TRUE(p.pad->thisAudioSource->isPlaying());

  // The two timers are told apart here: at 1.98 s the nitro, 1.5 s long, has ended, while the pad,
  // hidden for 2 s, has not come back.
  f.engine->RunFrames(99, 0.02f);  // 1.98 s: still hidden
  EXPECT_FALSE(p.renderer->enabled());
  EXPECT_FALSE(nitro->NOS);  // off after 1.5 s
  // 101 frames in all, 2.02 s, just past the respawn time.
  f.engine->RunFrames(2, 0.02f);
  EXPECT_TRUE(p.renderer->enabled());
  EXPECT_TRUE(p.trigger->enabled());

  p.pad->OnTriggerEnter(*enemy.part);  // opponents get the nitro too
  EXPECT_TRUE(enemy.root->GetComponent<VehicleNitro>()->NOS);
  // The pad must be showing again before the next entry, or the check that it hides would pass
  // without that entry doing anything.
  f.engine->RunFrames(101, 0.02f);
  p.pad->OnTriggerEnter(*bare.part);  // a car without nitro still hides the pad
  EXPECT_FALSE(p.renderer->enabled());
  f.engine->RunFrames(101, 0.02f);
  EXPECT_TRUE(p.renderer->enabled());
}

TEST(NitroTriggerer, ASecondPadRestartsTheNitroFromItsOwnPass) {
  test::EngineFixture f;
  eng::Physics::SetGravity({0, 0, 0});
  Pad first = MakePad({0, 0, 500}), second = MakePad({0, 0, 600});
  // A force other than the first pad's tells which of the two set the nitro last.
  second.pad->forceAmount = 30;
  Car car = MakeCar<VehicleNitro>("Player");
  auto* nitro = car.root->GetComponent<VehicleNitro>();
  f.engine->Frame(0.02f);
  first.pad->OnTriggerEnter(*car.part);
  f.engine->RunFrames(50, 0.02f);  // 1 s later
  second.pad->OnTriggerEnter(*car.part);
  EXPECT_EQ(nitro->forceValue, 30);
  f.engine->RunFrames(70, 0.02f);  // 2.4 s after the first pass: the first one's end was cancelled
  EXPECT_TRUE(nitro->NOS);
  // 76 frames since the second pass are 1.52 s; the check before it, at 1.4 s, fell just short of
  // the end.
  f.engine->RunFrames(6, 0.02f);  // past 1.5 s after the second
  EXPECT_FALSE(nitro->NOS);
  EXPECT_EQ(nitro->forceValue, 30);  // kept for the boost button
}

TEST(VehicleNitro, PushesPerModeUpToTheCap) {
  struct Case {
    VehicleNitro::Mode mode;
    float startSpeed, expectedGain;  // after one physics step, mass 2, force 10
  };
  // Acceleration ignores the mass and scales with the step: 10 * 0.02 = 0.2 m/s. Impulse ignores
  // the step and divides by the mass: 10 / 2 = 5 m/s. The last case starts just below the cap of
  // 50 and still gets its whole push, to 49.2.
  const Case cases[] = {{VehicleNitro::Mode::Acceleration, 0, 10 * 0.02f},
                        {VehicleNitro::Mode::Impulse, 0, 10 / 2.0f},
                        {VehicleNitro::Mode::Impulse, 50, 0},  // at the cap: no push
                        {VehicleNitro::Mode::Acceleration, 49, 10 * 0.02f}};
  for (const Case& c : cases) {
    test::EngineFixture f;
    eng::Physics::SetGravity({0, 0, 0});
    auto* car = eng::GameObject::Create("Car");
    // With the nose turned away from z, a push along the world's z axis would show up in the z
    // check at the end.
    car->transform().SetEulerAngles({0, 90, 0});  // nose along +x
    auto* body = car->AddComponent<eng::Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    body->SetVelocity({c.startSpeed, 0, 0});
    auto* nitro = car->AddComponent<VehicleNitro>();
    nitro->mode = c.mode;
    f.engine->Frame(0.02f);
    EXPECT_NEAR(body->velocity().x, c.startSpeed, 1e-3f);  // off: no push
    nitro->NOS = true;
    f.engine->Frame(0.02f);
    EXPECT_NEAR(body->velocity().x, c.startSpeed + c.expectedGain, 1e-3f) << int(c.mode) << " " << c.startSpeed;
    EXPECT_NEAR(body->velocity().z, 0, 1e-3f);
  }
}

TEST(VehicleNitro, FlamesBurnAboveTenKmhKeepTheirStateAtTheCapAndGoOutWithTheNitro) {
  test::EngineFixture f;
  eng::Physics::SetGravity({0, 0, 0});
  auto* car = eng::GameObject::Create("Car");
  // No rigidbody is added by hand: it is there once the controller has been added, and the next
  // line fetches it.
  auto* controller = car->AddComponent<eng::VehicleController>();
  auto* body = car->GetComponent<eng::Rigidbody>();
  body->useGravity = false;
  auto* nitro = car->AddComponent<VehicleNitro>();
  nitro->forceValue = 0.001f;  // hardly changes the speed
  auto flame = [&](const char* name) {
    auto* g = eng::GameObject::Create(name, &car->transform());
    return g->AddComponent<eng::ParticleSystem>();
  };
  nitro->AfterBurnerLeft = flame("AfterBurnerLeft");
  nitro->AfterBurnerRight = flame("AfterBurnerRight");
  // Both flames must agree at each look, so the state of the left one can stand for the pair.
  auto burning = [&] {
    bool l = nitro->AfterBurnerLeft->gameObject().activeSelf(), r = nitro->AfterBurnerRight->gameObject().activeSelf();
    EXPECT_EQ(l, r);
    return l;
  };
  nitro->NOS = true;
  // Body velocity is in m/s and the controller's speed in km/h: 8 / 3.6 is about 2.22 m/s.
  body->SetVelocity({0, 0, 8 / 3.6f});
  f.engine->Frame(0.02f);
  EXPECT_NEAR(controller->speed, 8, 0.1f);
  EXPECT_FALSE(burning());  // pushed but too slow to show flames
  body->SetVelocity({0, 0, 12 / 3.6f});
  f.engine->Frame(0.02f);
  EXPECT_TRUE(burning());
  body->SetVelocity({0, 0, 50});  // at the cap the flames keep their state
  f.engine->RunFrames(3, 0.02f);
  EXPECT_TRUE(burning());
  nitro->NOS = false;
  f.engine->Frame(0.02f);
  EXPECT_FALSE(burning());
}

TEST(PlayerNitro, HoldsTheSpeedAlongTheNoseThenLetsGoAndPushesOnce) {
  test::EngineFixture f;
  eng::Physics::SetGravity({0, 0, 0});
  auto* car = eng::GameObject::Create("Car");
  auto* body = car->AddComponent<eng::Rigidbody>();
  // A mass other than 1 shows whether the last push is divided by it: 5 / 3 would give 1.67 m/s
  // instead of 5.
  body->mass = 3;
  body->useGravity = false;
  auto* flames = eng::GameObject::Create("Flames");
  flames->SetActive(false);
  auto* nitro = car->AddComponent<PlayerNitro>();
  nitro->nitroParticles.emplace_back(flames);
  f.engine->Frame(0.02f);
  body->SetVelocity({0, 0, 6});
  eng::LogCapture log;
  // The held speed is the speed at the call plus the second argument, 6 + 4 = 10 m/s, for the 1 s
  // of the first argument.
  nitro->ActivateNitro(1, 4);
  EXPECT_TRUE(flames->activeSelf());
  EXPECT_TRUE(log.Contains("Velocity Before 6"));
  car->transform().SetEulerAngles({0, 90, 0});  // turned: the hold follows the nose
  f.engine->RunFrames(10, 0.02f);
  EXPECT_NEAR(body->velocity().x, 10, 1e-3f);
  EXPECT_NEAR(body->velocity().z, 0, 1e-3f);
  // 55 frames since the activation, 1.1 s.
  f.engine->RunFrames(45, 0.02f);  // past 1 s
  EXPECT_FALSE(nitro->activated);
  EXPECT_TRUE(flames->activeSelf());  // the particles stay on
  // A hold that was still running would bring the stopped car back to 10 m/s in the next frame.
  body->SetVelocity({0, 0, 0});
  f.engine->Frame(0.02f);
  EXPECT_NEAR(body->velocity().Length(), 0, 1e-3f);  // no longer held
  nitro->ApplyInstantForce(5);
  f.engine->Frame(0.02f);
  EXPECT_NEAR(body->velocity().x, 5, 1e-3f);  // +5 m/s along the nose, whatever the mass
}

}  // namespace
