/*
 * Checks a particle system by what it shows: whether it still plays, the mesh it builds for an
 * eye, and where the stage puts that mesh's corners. Each system is set up in the function given
 * to Add, then the phone runs for a while so that particles are in the air before anything is
 * measured. The last test draws through a Graphics that only records, since what matters there is
 * the place in the world.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/Stage.h"
#include "support/Phone.h"

namespace tk::test {
namespace {

/// Keeps where each corner that the stage draws lies in the world.
class CornerRecorder : public Graphics {
public:
    std::vector<Vec3> corners;

    void BeginFrame(int, int) override {}
    void BeginView(const View&, const Color*) override {}
    void DrawSky() override {}
    void DrawBackdrop(const Sprite&) override {}
    void Draw(const DrawCall& call) override {
        // The corner goes through the call's own transform, so the test compares world positions
        // whichever space the mesh was built in.
        for (const Vertex& corner : call.mesh->vertices) corners.push_back(call.toWorld.Point(corner.position));
    }
    void DrawOverlay(const Overlay&) override {}
    void EndFrame() override {}
    Texture ReadFrame() override { return Texture(1, 1); }
};

TEST(ParticleSystem, ALoopThatIsHiddenAndShownAgainSendsParticlesAgain) {
    Phone phone;
    auto& sparkles = phone.Add<ParticleSystem>([](ParticleSystem& p) {
        p.playOnAwake = p.loop = true;
        p.rate = 30;
        // Without a burst, particles come from the rate alone: 30 a second for 0.3 s lets about
        // nine go.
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

TEST(ParticleSystem, EachParticleIsAWholeSquareFacingTheEye) {
    Phone phone;
    auto& sparkles = phone.Add<ParticleSystem>([](ParticleSystem& p) {
        p.playOnAwake = true;
        p.burst = 5;
        p.rate = 0;
    });
    phone.RunFor(0.1f);
    View view;
    view.eye.position = {0, 0, -10};
    const MeshPtr quads = sparkles.MeshFor(view);
    ASSERT_TRUE(quads);
    ASSERT_EQ(quads->indices.size(), 6u * 5);
    const auto area = [&](std::size_t first) {
        const Vec3 a = quads->vertices[quads->indices[first]].position,
                   b = quads->vertices[quads->indices[first + 1]].position,
                   c = quads->vertices[quads->indices[first + 2]].position;
        // The cross product is twice as long as the triangle's area and points along its normal,
        // so one vector compares size, tilt and winding.
        return Cross(b - a, c - a);
    };
    for (std::size_t i = 0; i < quads->indices.size(); i += 6) {
        // Two halves of one size, both turned to the eye.
        EXPECT_GT(Length(area(i)), 1e-4f) << i;
        EXPECT_THAT(area(i + 3), IsNear(area(i), 1e-5f)) << i;
        EXPECT_NEAR(std::abs(Normalized(area(i)).z), 1, 1e-4f) << i;
    }
}

TEST(ParticleSystem, ParticlesAreDrawnWhereTheyWereLetGoWhileTheObjectMovesOn) {
    Phone phone;
    phone.Add<Camera>();
    const Vec3 letGo{1, 0.5f, 8};
    auto& sparkles = phone.Add<ParticleSystem>([&](ParticleSystem& p) {
        p.transform().SetPosition(letGo);
        p.transform().SetEuler({0, 0, 40});
        p.playOnAwake = true;
        p.burst = 5;
    });
    phone.RunFor(0.1f);
    // Moved 3 m after the burst, so a corner that followed the object would land far outside the
    // 0.5 m allowed below.
    sparkles.transform().SetPosition(letGo + kRight * 3);
    CornerRecorder screen;
    Stage::Current().Draw(screen);
    ASSERT_EQ(screen.corners.size(), 4u * 5);
    // A tenth of a second at 2 m/s at most, and a particle's own half size.
    for (const Vec3 corner : screen.corners) EXPECT_LT(Distance(corner, letGo), 0.5f);
}

}  // namespace
}  // namespace tk::test
