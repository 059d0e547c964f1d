/*
 * Follows an audio source through simulated time on a test phone, checking when its clip ends and
 * what one-shots and hiding do to it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/device/Files.h"
#include "support/Phone.h"

namespace tk {
namespace {

TEST(AudioSource, PlaysForTheClipsLengthOverItsPitch) {
    test::Phone phone;
    auto& source = phone.Add<AudioSource>();
    source.clip = AudioClip::Load("sounds/engine");
    ASSERT_FLOAT_EQ(source.clip.Length(), 1);
    for (const float pitch : {1.0f, 2.0f}) {
        source.pitch = pitch;
        source.Play();
        // At pitch 2 the one-second clip lasts 0.5 s: it still plays at 0.475 s and has ended at
        // 0.575 s.
        phone.RunFor(0.95f / pitch);
        EXPECT_TRUE(source.IsPlaying());
        phone.RunFor(0.1f);
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST(AudioSource, LoopsUnderOneShotsUntilItsObjectIsHidden) {
    test::Phone phone;
    const auto engine = AudioClip::Load("sounds/engine"), chime = AudioClip::Load("sounds/chime");
    auto& source = phone.Add<AudioSource>([&](AudioSource& s) {
        s.clip = engine;
        s.loop = s.playOnWake = true;
    });
    source.PlayOneShot(chime);
    EXPECT_TRUE(source.IsPlaying(chime));
    phone.RunFor(3);
    EXPECT_TRUE(source.IsPlaying(engine));
    EXPECT_FALSE(source.IsPlaying(chime));

    source.object().SetActive(false);
    // A one-shot asked of a hidden object does not sound, while the loop comes back on showing it
    // without a call to Play.
    source.PlayOneShot(chime);
    EXPECT_FALSE(source.IsPlaying());
    source.object().SetActive(true);
    EXPECT_TRUE(source.IsPlaying(engine));
}

TEST(AudioClip, AnUnknownNameIsAMissingAsset) { EXPECT_THROW(AudioClip::Load("sounds/nothing"), MissingAsset); }

}  // namespace
}  // namespace tk
