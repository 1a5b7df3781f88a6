/*
 * Follows the overlay's alpha through fade-in, hold and fade-out by running the clock and reading
 * it at chosen moments. The fixture sets the hold and the fade-out to half a second each; the
 * fade-in time comes with each FadeIn call.
 */
#include "platform/shooter/PainFadeOverlay.h"
#include "tests/shooter/ShooterTest.h"

namespace {

using eng::PainFadeOverlay;

class PainFadeOverlayTest : public ShooterTest {
 protected:
  void SetUp() override {
    ShooterTest::SetUp();
    copy = Spawn(R"({"name": "Pain Fade", "components": [
                     {"type": "PainFadeOverlay", "holdSeconds": 0.5, "fadeOutSeconds": 0.5}]})");
    overlay = copy->GetComponent<PainFadeOverlay>();
  }
  eng::SceneObject* copy = nullptr;
  PainFadeOverlay* overlay = nullptr;
};

TEST_F(PainFadeOverlayTest, FadesInOverItsDurationHoldsFadesOutAndGoes) {
  overlay->FadeIn({1, 0, 0, 0.8f}, {"sprite", "pain"}, 1.0f);
  EXPECT_FLOAT_EQ(overlay->Alpha(), 0);
  RunFor(0.25);
  // A quarter of the one-second fade-in gives a quarter of 0.8.
  EXPECT_NEAR(overlay->Alpha(), 0.2f, 1e-4);
  RunFor(0.5);
  EXPECT_NEAR(overlay->Alpha(), 0.6f, 1e-4);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(overlay->Alpha(), 0.8f);
  RunFor(0.5);  // held
  EXPECT_FLOAT_EQ(overlay->Alpha(), 0.8f);
  // Taken while the object still exists, so that its removal can be seen afterwards.
  const eng::ObjectRef handle(copy);
  RunFor(0.25);
  EXPECT_NEAR(overlay->Alpha(), 0.4f, 1e-4);
  RunFor(0.25);
  EXPECT_FALSE(handle) << "the overlay removes itself once faded out";
}

TEST_F(PainFadeOverlayTest, RunsOnTheRealClockWhileTheGameIsFrozen) {
  // At scale 0 game time stands still, so an overlay counting game time would stay at alpha 0.
  eng::Time::SetTimeScale(0);
  overlay->FadeIn({1, 0, 0, 1}, {}, 0.5f);
  RunFor(0.25);
  EXPECT_NEAR(overlay->Alpha(), 0.5f, 1e-4);
}

TEST_F(PainFadeOverlayTest, SecondFadeInStartsFromTheAlphaShown) {
  overlay->FadeIn({1, 0, 0, 1}, {}, 1.0f);
  RunFor(0.5);
  overlay->FadeIn({0, 0, 1, 0.9f}, {}, 1.0f);
  EXPECT_NEAR(overlay->Alpha(), 0.5f, 1e-4);
  RunFor(0.5);
  EXPECT_NEAR(overlay->Alpha(), 0.7f, 1e-4);  // halfway from 0.5 to 0.9
  // The first tint had no blue. Halfway through the second fade blue is already 1, so the new
  // colour applies at once and only the alpha is blended.
  EXPECT_EQ(overlay->Tint().b, 1);
}

}  // namespace
