/*
 * Gives scenario scripts something to act on: most operations and both app events write a log line
 * that a test can look for. The registration at the end ties the names scripts use to the fields,
 * computed properties and operations of the class. A member left out there cannot be reached by
 * name through it.
 */
#include "tests/sim/Gadget.h"

#include "platform/engine/Random.h"
#include "platform/clock/IsoDateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

void Gadget::Ping() { eng::Log::Info("ping from " + label); }

void Gadget::Roll() { eng::Log::Info("rolled " + std::to_string(eng::Random::Range(0, 1000000))); }

void Gadget::OnAppPause(bool paused) { eng::Log::Info(paused ? label + " paused" : label + " resumed"); }

void Gadget::OnAppQuit() { eng::Log::Info(label + " quit"); }

// Asks the engine's wall clock, so the line shows the time the engine goes by.
void Gadget::TellTime() { eng::Log::Info("clock " + eng::IsoDateTime::Format(eng::WallClock::Now())); }

void Gadget::Spawn() { GetEngine().CreateObject("Spawned"); }

// Counting from 3 logs 3, 2, 1 with one second of game time after each, then liftoff after three
// seconds. From 0 or below, liftoff comes at once.
eng::Sequence Gadget::Countdown(int from) {
  for (int i = from; i > 0; --i) {
    eng::Log::Info("countdown " + std::to_string(i));
    co_await eng::WaitGame{1};
  }
  eng::Log::Info("liftoff");
}

REGISTER_COMPONENT(Gadget, 0) {
  t.Field("count", &Gadget::count);
  t.Field("speed", &Gadget::speed);
  t.Field("armed", &Gadget::armed);
  t.Field("label", &Gadget::label);
  t.Field("partner", &Gadget::partner);
  t.Field("twin", &Gadget::twin);
  t.Field("parts", &Gadget::parts);
  t.Field("offset", &Gadget::offset);
  t.Field("tint", &Gadget::tint);
  // Properties are worked out when read and have no setter here. The input ones below ignore the
  // gadget and report the engine's shared input state.
  t.Property("status", [](const Gadget& g) { return g.Status(); });
  t.Property("fireHeld", [](const Gadget&) { return eng::VirtualInput::IsHeld("Fire"); });
  t.Property("fireDown", [](const Gadget&) { return eng::VirtualInput::WentDown("Fire"); });
  t.Property("horizontal", [](const Gadget&) { return eng::VirtualInput::Axis("Horizontal"); });
  t.Property("touches", [](const Gadget&) { return eng::Input::TouchCount(); });
  t.Op("Ping", &Gadget::Ping);
  t.Op("Add", &Gadget::Add);
  t.Op("Scale", &Gadget::Scale);
  t.Op("Arm", &Gadget::Arm);
  t.Op("Rename", &Gadget::Rename);
  t.Op("Point", &Gadget::Point);
  t.Op("Roll", &Gadget::Roll);
  t.Op("SpawnLater", &Gadget::SpawnLater);
  t.Op("Spawn", &Gadget::Spawn);
  t.Op("TellTime", &Gadget::TellTime);
  t.Op("Countdown", &Gadget::Countdown);
}
