/*
 * Draws a recorded figure as a stack of thick round-ended lines over a painted room. The take is
 * read once from an asset; each figure in it becomes a list of strokes, and one rasteriser turns
 * strokes into pixel shares. `Paint` blends those shares into a picture and `Coverage` gathers
 * them into a mask, so for the same frame and size the mask matches the drawn figure. `Playback`
 * picks the frame by the device's clock.
 */
#include "platform/camera/DemoTake.h"

#include <sstream>

#include "platform/device/Device.h"
#include "platform/device/Files.h"

namespace tk::demo_take {
namespace {

// The width and height of what the picture shows, in the same 4:3 as the picture itself.
constexpr Vec2 kView{2.8f, 2.1f};  // metres
constexpr Color kSkin = Color::Hex(0xE8B083), kShirt = Color::Hex(0xF2594B), kTrousers = Color::Hex(0x3585E6);
constexpr Color kHair = Color::Hex(0x6B4226), kDark = Color::Hex(0x2C2E52), kYellow = Color::Hex(0xFFD23F);

/// A line with round ends.
struct Stroke {
    // In the figure's metres, with y down. Equal ends give a disc, and z plays no part in the
    // drawing.
    Vec3 from, to;
    float radius;
    Color color;
};

// A figure is 33 + 21 + 21 points of three numbers each, in thousandths of a metre: 1500 becomes
// 1.5. Reading stops at the first figure that is incomplete, and the whole ones before it are
// kept.
std::vector<Figure> ReadTake() {
    std::istringstream text(ReadFile(AssetPath("body/demo-take.txt")).value_or(""));
    const auto read = [&](auto& points) {
        for (Vec3& point : points) {
            text >> point.x >> point.y >> point.z;
            point *= 0.001f;
        }
        return !text.fail();
    };
    std::vector<Figure> take;
    for (Figure figure; read(figure.body) && read(figure.leftHand) && read(figure.rightHand);) take.push_back(figure);
    if (take.empty()) throw MissingAsset("the demo take is damaged");
    return take;
}

void AddHand(std::vector<Stroke>& strokes, const std::array<Vec3, 21>& hand) {
    // Point 0 is joined to points 1, 5, 9, 13 and 17, and each of these starts a chain of four,
    // such as 1-2-3-4. The last chain ends at 20, the highest index.
    for (int root = 1; root < 21; root += 4) {
        strokes.push_back({hand[0], hand[root], 0.026f, kSkin});
        const Color shade = Lerp(kSkin, kHair, 0.12f);
        for (int joint = root; joint < root + 3; ++joint)
            strokes.push_back({hand[joint], hand[joint + 1], 0.014f, shade});
    }
}

/// From the back to the front.
std::vector<Stroke> StrokesOf(const Figure& figure) {
    // Each names the first point of a pair whose partner is the next index. The eyes differ:
    // theirs are 2 and 5.
    enum { kNose = 0, kEye = 2, kEar = 7, kMouth = 9, kShoulder = 11, kElbow = 13, kWrist = 15, kHip = 23, kKnee = 25 };
    enum { kAnkle = 27, kHeel = 29, kToe = 31 };
    const auto& body = figure.body;
    const auto middle = [&](int left) { return (body[left] + body[left + 1]) / 2; };
    const Vec3 head = middle(kEar), down{0, 1, 0};

    // Later strokes cover earlier ones, so the order of the pushes is the order of depth.
    std::vector<Stroke> strokes{{head, middle(kShoulder), 0.045f, kSkin}};
    for (const int side : {0, 1}) {
        strokes.push_back({body[kHip + side], body[kKnee + side], 0.085f, kTrousers});
        strokes.push_back({body[kKnee + side], body[kAnkle + side], 0.065f, kTrousers});
        strokes.push_back({body[kHeel + side], body[kToe + side], 0.06f, kYellow});
    }
    // Both ends are drawn in because the round caps add another 0.13 m beyond them.
    strokes.push_back({middle(kShoulder) + down * 0.08f, middle(kHip) - down * 0.12f, 0.13f, kShirt});
    for (const int side : {0, 1}) {
        const Vec3 shoulder = body[kShoulder + side];
        strokes.push_back({Lerp(shoulder, middle(kShoulder), 0.35f), body[kHip + side] - down * 0.05f, 0.07f, kShirt});
        strokes.push_back({shoulder, body[kElbow + side], 0.058f, Lerp(kShirt, kDark, 0.1f)});
        strokes.push_back({body[kElbow + side], body[kWrist + side], 0.038f, kSkin});
    }
    // The hair disc reaches 0.195 m above the middle of the head and the face disc below reaches
    // 0.115 m, so 8 cm of hair stays visible on top.
    strokes.push_back({head - down * 0.035f, head - down * 0.035f, 0.16f, kHair});
    strokes.push_back({body[kEar], body[kEar + 1], 0.04f, kSkin});
    strokes.push_back({head + down * 0.02f, head + down * 0.02f, 0.135f, kSkin});
    for (const int eye : {int{kEye}, kEye + 3}) strokes.push_back({body[eye], body[eye], 0.019f, kDark});
    // The two halves meet 2 cm below the middle of the mouth's corners, which makes a smile.
    for (const int side : {0, 1})
        strokes.push_back({body[kMouth + side], middle(kMouth) + down * 0.02f, 0.009f, kShirt});
    AddHand(strokes, figure.leftHand);
    AddHand(strokes, figure.rightHand);
    return strokes;
}

/// Calls `cover` with the index of each pixel that the stroke touches, and how much of it.
void Rasterise(const Stroke& stroke, int width, int height, auto cover) {
    // Shares count down from the top, but pixel rows count up from the bottom, hence the flipped
    // y.
    const auto pixel = [&](Vec3 point) {
        const Vec3 share = InPicture(point);
        return Vec2{share.x * width, (1 - share.y) * height};
    };
    const Vec2 from = pixel(stroke.from), to = pixel(stroke.to), along = to - from;
    // The extra half pixel softens the edge. At a width of 1280, a radius of 0.14 m is 64 pixels
    // and the reach 64.5, so a pixel centred 64 away is half covered. The lower bound on the
    // length keeps a disc from dividing by zero.
    const float reach = stroke.radius / kView.x * width + 0.5f, perLength = 1 / std::max(Dot(along, along), 1e-6f);
    // Clamping keeps the indices inside the picture and leaves an empty range for a stroke wholly
    // outside it.
    const auto span = [&](float a, float b, int size) {
        return std::pair(RoundToInt(Clamp(std::min(a, b) - reach, 0, size)),
                         RoundToInt(Clamp(std::max(a, b) + reach, 0, size)));
    };
    const auto [left, right] = span(from.x, to.x, width);
    const auto [bottom, top] = span(from.y, to.y, height);
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const Vec2 offset = Vec2{x + 0.5f, y + 0.5f} - from;
            // Finds the nearest point on the line by projection. Clamping the share to 0..1 holds
            // that point between the ends, which is what rounds them.
            const float inside = reach - Length(offset - along * Clamp01(Dot(offset, along) * perLength));
            if (inside > 0) cover(y * width + x, std::min(inside, 1.0f));
        }
    }
}

void Paint(Texture& picture, const std::vector<Stroke>& strokes) {
    const std::span<Color32> pixels = picture.Pixels();
    for (const Stroke& stroke : strokes) {
        const Color32 solid = ToColor32(stroke.color);
        Rasterise(stroke, picture.Width(), picture.Height(), [&](int index, float share) {
            pixels[index] = share < 1 ? ToColor32(Lerp(ToColor(pixels[index]), stroke.color, share)) : solid;
        });
    }
}

Texture PaintRoom(int width) {
    constexpr Color kWall = Color::Hex(0xFFF0CF), kFloor = Color::Hex(0xD9A873), kRug = Color::Hex(0x8ADBD0);
    constexpr Color kSky = Color::Hex(0xA5DDFC), kLeaves = Color::Hex(0x62C46E);
    Texture room(width, width * 3 / 4, ToColor32(kWall));
    // The picture ends 1.4 m to either side and 1.05 m down, so the floor runs off three edges.
    // Its top lies at 0.7 m and that of the white stroke behind it at 0.66 m, which leaves a 4 cm
    // skirting.
    Paint(room, {{{-2, 1.1f}, {2, 1.1f}, 0.44f, kWhite},
                 {{-2, 1.1f}, {2, 1.1f}, 0.4f, kFloor},
                 {{-0.7f, 0.92f}, {0.7f, 0.92f}, 0.11f, kRug},
                 {{0.95f, -0.55f}, {0.95f, -0.55f}, 0.33f, kWhite},
                 {{0.95f, -0.55f}, {0.95f, -0.55f}, 0.28f, kSky},
                 {{1.05f, -0.65f}, {1.05f, -0.65f}, 0.08f, kYellow},
                 {{-1.1f, 0.55f}, {-1.24f, 0.22f}, 0.06f, kLeaves},
                 {{-1.1f, 0.55f}, {-1.1f, 0.1f}, 0.06f, kLeaves},
                 {{-1.1f, 0.55f}, {-0.96f, 0.22f}, 0.06f, kLeaves},
                 {{-1.1f, 0.62f}, {-1.1f, 0.7f}, 0.12f, kShirt}});
    return room;
}

class Playback : public VideoCapture {
public:
    // The largest 4:3 size that fits, at most 1280 wide: a request for 1280 by 720 gives min(320,
    // 240) * 4 = 960 by 720. The width is a multiple of 4, so the height comes out whole.
    explicit Playback(const VideoCameras::Request& request)
        : room(PaintRoom(std::clamp(std::min(request.width / 4, request.height / 3), 1, 320) * 4)) {}

    TexturePtr NextFrame() override {
        // The small addition keeps a rounding error from holding a frame back: 0.05 s after the
        // start is frame 1 even if the product comes to 0.99999.
        const auto due = static_cast<int>((Device::Current().clock.time - startTime) * kFramesPerSecond + 1e-3);
        // A slow reader gets the frame that is due now and misses those between. Starting from -1
        // makes the first call deliver frame 0.
        if (std::exchange(shown, due) == due) return nullptr;
        // A fresh copy each time, because pictures already handed out must not change.
        auto picture = std::make_shared<Texture>(room);
        Paint(*picture, StrokesOf(FigureAt(shown)));
        return picture;
    }
    bool IsLive() const override { return false; }
    int FrameNumber() const override { return shown; }

private:
    const Texture room;
    const double startTime = Device::Current().clock.time;
    int shown = -1;
};

}  // namespace

const Figure& FigureAt(int frame) {
    // If reading throws, the static stays unset and the next call reads again.
    static const std::vector<Figure> take = ReadTake();
    return take[frame % take.size()];
}

// The point (0.7, -0.525) lies at (0.75, 0.25).
Vec3 InPicture(Vec3 point) { return {0.5f + point.x / kView.x, 0.5f + point.y / kView.y, point.z / kView.x}; }

std::vector<float> Coverage(const Figure& figure, int width, int height) {
    std::vector<float> mask(static_cast<std::size_t>(width) * height);
    for (const Stroke& stroke : StrokesOf(figure)) {
        // The largest share wins instead of the sum, so overlapping strokes stay within 1.
        Rasterise(stroke, width, height, [&](int index, float share) { mask[index] = std::max(mask[index], share); });
    }
    return mask;
}

std::unique_ptr<VideoCapture> Open(const VideoCameras::Request& request) { return std::make_unique<Playback>(request); }

}  // namespace tk::demo_take
