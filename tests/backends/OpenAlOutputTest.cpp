/*
 * Plays a clip through OpenAL's loopback device, which renders into memory, and measures the pitch
 * and loudness of what Listen returns.
 */
#include "backends/openal/OpenAlOutput.h"

#include "platform/audio/AudioSource.h"
#include "support/Phone.h"

namespace tk::backends {
namespace {

float Peak(const std::vector<float>& wave) { return std::ranges::max(wave); }

/// Counts upward zero crossings, so it suits a plain tone.
float Hertz(const std::vector<float>& wave) {
    int crossings = 0;
    // The wave must come from below -0.0001, so rounding noise around silence does not count as a
    // tone.
    for (std::size_t i = 1; i < wave.size(); ++i) crossings += wave[i - 1] < -1e-4f && wave[i] >= -1e-4f;
    return static_cast<float>(crossings) * OpenAlOutput::kLoopbackRate / static_cast<float>(wave.size());
}

TEST(OpenAlOutput, ASourceIsHeardAtItsVolumeAndPitchUntilItStops) {
    test::Phone phone;
    const auto output = OpenAlOutput::OpenLoopback();
    ASSERT_TRUE(output);
    phone.Provide<AudioOutput>(output);
    auto& source = phone.Add<AudioSource>();
    source.loop = true;

    source.Play(AudioClip::Load("sounds/beep"));
    const auto plain = output->Listen(1);
    EXPECT_NEAR(Hertz(plain), 392, 15);

    source.volume = 0.5f;
    source.pitch = 2;
    phone.RunFrames();
    // Discards the first tenth of a second, so that the passage from the old volume and pitch is
    // not measured. The tone should then double from 392 to 784 Hz.
    output->Listen(0.1f);
    const auto changed = output->Listen(1);
    EXPECT_NEAR(Hertz(changed), 784, 30);
    EXPECT_NEAR(Peak(changed) / Peak(plain), 0.5f, 0.05f);

    source.Stop();
    output->Listen(0.1f);
    EXPECT_LT(Peak(output->Listen(0.2f)), 1e-3f);
}

}  // namespace
}  // namespace tk::backends
