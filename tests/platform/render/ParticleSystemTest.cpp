#include "platform/render/ParticleSystem.h"

#include "support/Phone.h"

namespace tk::test {
namespace {

TEST(ParticleSystem, ALoopThatIsHiddenAndShownAgainSendsParticlesAgain) {
    Phone phone;
    auto& sparkles = phone.Add<ParticleSystem>([](ParticleSystem& p) {
        p.playOnAwake = p.loop = true;
        p.rate = 30;
        p.burst = 0;
    });
    phone.RunFor(0.3f);
    sparkles.object().SetActive(false);
    EXPECT_FALSE(sparkles.IsPlaying());

    sparkles.object().SetActive(true);
    phone.RunFor(0.3f);
    // Stopped, it still shows the particles that are in the air.
    sparkles.Stop();
    EXPECT_TRUE(sparkles.IsPlaying());
}

}  // namespace
}  // namespace tk::test
