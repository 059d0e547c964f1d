#include <fmt/format.h>
#include <malloc.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/room/NetworkView.h"
#include "platform/room/Wire.h"
#include "playtest/Races.h"
#include "race/protocol/RaceProperties.h"
#include "spectator/obstacles/ARObsticles.h"
#include "spectator/obstacles/WorkerBot.h"
#include "spectator/placement/MapTransform.h"
#include "spectator/tools/ToolInventory.h"

// The sanitizer's heap keeps freed blocks aside for a while, out of sight of mallinfo2, so it is asked itself.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define TALLYKART_FUZZ_HEAP_OF_SANITIZER 1
#endif
#endif

/// A racer and a spectator in the shipped race scene, with a hostile member beside them that speaks to the room
/// service in raw packets. Each input is a row of room events, remote calls and property changes of the race, in their
/// own shapes or in wrong ones, and of any code, view and method, which the service passes on to both devices. The
/// member renames itself, writes itself another type, and leaves and comes back as a racer or a spectator under a new
/// number. Whatever they are sent, neither device may crash, let an exception escape a handler, or keep growing.
namespace {

using namespace tk;
using playtest::Playtest;

[[noreturn]] void Fail(const std::string& why) {
    fmt::print(stderr, "{}\n", why);
    std::abort();
}

/// Bytes the process has taken from the heap and not given back: both devices, the room service and the harness.
std::size_t HeapInUse() {
#ifdef TALLYKART_FUZZ_HEAP_OF_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

/// Takes bytes off the front of the input; reads zeros once it is used up.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> input) : rest(input) {}

    bool Empty() const { return rest.empty(); }
    std::uint8_t Byte() {
        if (rest.empty()) return 0;
        const std::uint8_t byte = rest.front();
        rest = rest.subspan(1);
        return byte;
    }
    template <class T>
    T Raw() {
        std::array<std::uint8_t, sizeof(T)> bytes{};
        for (std::uint8_t& byte : bytes) byte = Byte();
        return std::bit_cast<T>(bytes);
    }
    const auto& Pick(const auto& choices) { return choices[Byte() % std::size(choices)]; }

private:
    std::span<const std::uint8_t> rest;
};

enum class Field { Text, Bool, Int, Float, Double, Vector, Rotation };

/// One item of the race's room protocol: an event (with a code) or a remote call (with a method).
struct Item {
    std::uint8_t code = 0;
    std::string_view method;
    std::vector<Field> fields;
    bool bare = false;  ///< The payload is the single field itself, not an array.
};

using enum Field;
const std::vector<Item> kItems = {
    {.code = 1, .fields = {Text, Vector, Rotation}},
    {.code = 3, .fields = {Bool, Int}},
    {.code = 5, .fields = {Int}},
    {.code = 10, .fields = {Text, Int, Int, Int, Double}},
    {.code = 11, .fields = {Text, Int, Double}},
    {.code = 11, .fields = {Text, Vector, Rotation, Vector}},
    {.code = 12, .fields = {Text, Int, Int, Int}},
    {.code = 13, .fields = {Text, Text}},
    {.code = 100, .fields = {}},
    {.code = 101, .fields = {Int}, .bare = true},
    {.method = "UpdatePlayerCheerBar", .fields = {Text, Float}},
    {.method = "RPC_SyncObstacleFill", .fields = {Int, Float}},
    {.method = "RPC_DeployWorkerBotTimed", .fields = {Int, Int, Double, Float}},
    {.method = "RPC_SetWorkerTool", .fields = {Int, Int, Int}},
    {.method = "RPC_SetToolAndExtend", .fields = {Int, Int, Int, Double, Float}},
    {.method = "RPC_SetSubBotActive", .fields = {Int, Int, Int, Bool}},
    {.method = "RPC_SubCleared", .fields = {Int, Int}},
    {.method = "RPC_WorkerDisabled", .fields = {Double}},
    {.method = "RPC_WorkerEnabled", .fields = {}},
    {.method = "RPC_ToolDisabled", .fields = {Double}},
    {.method = "RPC_ToolEnabled", .fields = {}},
};

struct Key {
    std::string_view name;
    Field type;
};
const std::vector<Key> kKeys = {
    {race::PROP_PLAYER_TYPE, Int}, {race::PROP_PLAYER_NAME, Text}, {race::PROP_TARGET_PLAYER, Text},
    {"GameplayReady", Bool},       {race::PROP_SPEC_READY, Bool},  {"GuideReady", Bool},
    {"Tool_AxeCount", Int},        {"Tool_HammerCount", Int},      {"Tool_PickAxeCount", Int},
    {"Tool_ShovelCount", Int},     {"Tool_SpannerCount", Int},     {"Tool_ChiselCount", Int},
    {"Tool_ChainSawCount", Int},   {"Tool_WorkerBotCount", Int},   {"GameplayStartTime", Double},
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

constexpr std::array kInts = {0,  1,  2,  3,  4,   5,   6,    7,    8,  9,  10,      19,
                              20, 21, 63, 64, 255, 256, 1000, 1001, -1, -2, kIntMax, kIntMin};
constexpr std::array kFloats = {0.0f,    1.0f,     -1.0f, 0.5f,   2.0f,      20.0f,      1e-40f, 1e30f,
                                3.4e38f, -3.4e38f, 1e6f,  -20.0f, kInfinity, -kInfinity, kNaN};
const std::array<std::string, 4> kGiftIds = {"0123456789abcdef0123456789abcdef", "ffffffffffffffffffffffffffffffff",
                                             "0123456789ABCDEF0123456789ABCDEF", "00000000000000000000000000000000"};

class World {
public:
    /// Either the spectator has found the print and the race runs, or it is still looking and the racer waits.
    explicit World(bool seated) {
        playtest::EnterRoom(test, "racer", "Host");
        playtest::EnterRoom(test, "sam", "Spectator");
        playtest::OpenRace(test, {"racer", "sam"});
        test.Select("sam");
        seated ? playtest::SitAtTable(test) : test.Run("until text \"Find the picture\" 10");
        // The race places the map by the print alone; the receiver of the scene that shares map poses hears them too.
        Scene& table = test.device().scene;
        table.Assemble([&] {
            auto& receiver = table.Create("MapReceiver").Add<spectator::MapTransformReceiver>();
            receiver.target = table.Create("FriendsMap").transform;
            receiver.verbose = true;
        });
        test.Select("racer");
        if (seated) playtest::AwaitGo(test, 60);
        EnterAsMallory();
        test.RunFor(1);
        for (const char* name : {"racer", "sam"}) {
            Device& device = *test.Select(name).device;
            for (const NetworkView* view : device.scene.FindAll<NetworkView>(Inactive::Include)) {
                if (view->Id() != 0 && std::ranges::find(views, view->Id()) == views.end()) views.push_back(view->Id());
            }
            actors.push_back(Room().LocalActor());
            baseline.push_back(device.scene.Objects().size());
        }
        actors.push_back(actor);
        if (views.empty() || actor == 0) Fail("the world did not come together");
    }

    /// Plays one input; aborts on the first sign of a fault.
    void Play(Reader& input) {
        Send(wire::Ping{0}, Delivery::Unreliable);
        int framesLeft = kMaxFramesPerInput;
        for (int steps = 0; steps < 256 && !input.Empty(); ++steps) {
            const std::uint8_t what = input.Byte();
            if (what < 180) {
                SendItem(kItems[what % kItems.size()], input);
            } else if (what < 195) {
                SendAnyCall(input);
            } else if (what < 225) {
                SendProperty(input);
            } else if (what < 228) {
                ComeBack(input);
            } else if (what < 250) {
                const int frames = std::min(1 + input.Byte() % 30, framesLeft);
                Run(frames);
                framesLeft -= frames;
            } else {
                SendAnyEvent(input);
            }
        }
        Run(3);
        Check();
    }

private:
    /// False when the service turned it away, as it does a join too long to take.
    bool EnterAsMallory(Value type = 2, const std::string& name = "mallory") {
        link.reset();
        connector = std::make_unique<services::MemoryNetwork::Connector>(test.hosting().network);
        link = connector->Connect();
        actor = 0;
        const Properties self = {{race::PROP_PLAYER_TYPE, std::move(type)},
                                 {race::PROP_PLAYER_NAME, name},
                                 {race::PROP_TARGET_PLAYER, std::string("racer")}};
        Send(wire::JoinRoom{"Treehouse", {.nickname = "mallory", .properties = self}});
        for (int frame = 0; frame < 120 && actor == 0; ++frame) Run(1);
        Send(wire::Arrived{});
        if (actors.size() == 3) actors.back() = actor;
        return actor != 0;
    }

    /// Hangs up, and joins again as a racer, a spectator or something else, under a name that may be anyone's.
    void ComeBack(Reader& input) {
        const std::uint8_t choice = input.Byte();
        Value type = choice < 200 ? Value(choice % 3) : Any(input);
        if (!EnterAsMallory(std::move(type), SomeText(input)) && !EnterAsMallory()) Fail("mallory cannot come back");
    }

    void Send(wire::Request request, Delivery delivery = Delivery::Reliable) {
        link->Send(wire::EncodeRequest(std::move(request)), delivery);
    }

    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            try {
                test.Step();
            } catch (const std::exception& failure) {
                Fail(failure.what());
            }
            while (const auto packet = link->Receive()) {
                const auto notice = wire::DecodeNotice(packet->bytes);
                if (const auto* joined = notice ? std::get_if<wire::Joined>(&*notice) : nullptr) {
                    actor = joined->localActor;
                }
            }
        }
        // What the devices have logged is kept by the harness, not by them.
        for (const char* name : {"racer", "sam"}) test.Select(name).log.clear();
    }

    void Check() {
        CheckHeap();
        for (std::size_t i = 0; i < baseline.size(); ++i) {
            const Device& device = *test.Select(i == 0 ? "racer" : "sam").device;
            if (device.scene.Objects().size() > baseline[i] + kGrowthAllowed) {
                Fail(fmt::format("device {} has grown from {} to {} objects", i, baseline[i],
                                 device.scene.Objects().size()));
            }
        }
        for (const char* name : {"racer", "sam"}) {
            const Device& device = *test.Select(name).device;
            if (!Room().InRoom()) Fail(fmt::format("{} has left the room", name));
            for (const auto* obstacle : device.scene.FindAll<spectator::ARObsticles>(Inactive::Include)) {
                if (!(obstacle->currentFill >= 0 && obstacle->currentFill <= 1)) {
                    Fail(fmt::format("{} shows obstacle {} {} cleared", name, obstacle->Index, obstacle->currentFill));
                }
            }
            const auto* inventory = spectator::ToolInventory::Instance.Get();
            for (const spectator::ToolType tool : spectator::kAllTools) {
                if (inventory && inventory->GetCount(tool) < 0)
                    Fail(fmt::format("{} holds fewer than no {}", name, EnumName(tool)));
            }
            if (inventory && inventory->WorkerBotCount < 0) Fail(fmt::format("{} holds fewer than no robots", name));
        }
        // The service may cut off a device that misbehaves; this one comes straight back.
        if (link->IsClosed()) EnterAsMallory();
    }

    /// After a warm-up, the heap is weighed once; then neither device, nor both together, may hold much more. Building
    /// a world weighs it afresh for every world.
    static void CheckHeap() {
        if (inputsSinceBuilt++ == kWarmUpInputs) heapAfterWarmUp = HeapInUse();
        if (inputsSinceBuilt <= kWarmUpInputs) return;
        const std::size_t now = HeapInUse();
        if (now > heapAfterWarmUp + kHeapGrowthAllowed) {
            Fail(fmt::format("the devices have grown by {:.1f} MiB since they were warm",
                             static_cast<double>(now - heapAfterWarmUp) / (1 << 20)));
        }
    }

public:
    static void Built() { inputsSinceBuilt = 0; }

private:
    void SendItem(const Item& item, Reader& input) {
        Value payload = Payload(item, input);
        if (item.method.empty()) {
            Send(wire::RaiseEvent{item.code, std::move(payload), Options(input)}, PickDelivery(input));
            return;
        }
        const ViewId view = input.Byte() < 240 ? views[input.Byte() % views.size()] : input.Raw<int>();
        const auto target = static_cast<CallTarget>(input.Byte() % 5);
        std::string method(item.method);
        if (input.Byte() > 250) method.resize(input.Byte() % (method.size() + 1));
        Values* arguments = std::get_if<Values>(&payload.held);
        Send(wire::CallMethod{view, method, arguments ? std::move(*arguments) : Values{payload}, target});
    }

    void SendProperty(Reader& input) {
        const Key& key = input.Pick(kKeys);
        const Value value = input.Byte() < 200 ? Hostile(key.type, input) : Any(input);
        if (key.name == "GameplayStartTime") {
            Send(wire::RoomProperties{{{std::string(key.name), value}}});
        } else {
            const int whose = input.Byte() < 200 ? actor : input.Pick(kInts);
            Send(wire::PlayerProperties{whose, {{std::string(key.name), value}}});
        }
    }

    /// A call of any method, known or not, with any arguments, under a view that may be nobody's.
    void SendAnyCall(Reader& input) {
        const std::uint8_t choice = input.Byte();
        const ViewId view = choice < 128 ? views[choice % views.size()] : choice < 192 ? input.Raw<int>() : choice;
        const std::string method = input.Byte() < 128 ? std::string(input.Pick(kItems).method) : SomeText(input);
        Values arguments;
        for (int count = input.Byte() % 6; count > 0; --count) arguments.push_back(Any(input));
        Send(wire::CallMethod{view, method, std::move(arguments), static_cast<CallTarget>(input.Byte() % 5)});
    }

    void SendAnyEvent(Reader& input) {
        const std::uint8_t code = input.Byte();
        Send(wire::RaiseEvent{code, Any(input), Options(input)}, PickDelivery(input));
    }

    EventOptions Options(Reader& input) const {
        EventOptions options;
        const std::uint8_t choice = input.Byte();
        options.receivers = static_cast<Receivers>(choice % 3);
        options.delivery = choice & 8 ? Delivery::Unreliable : Delivery::Reliable;
        options.cached = choice & 16;
        if (options.receivers == Receivers::Actors) {
            for (int count = input.Byte() % 4; count > 0; --count) {
                const std::uint8_t who = input.Byte();
                options.actors.push_back(who < 200 ? actors[who % actors.size()] : who);
            }
        }
        return options;
    }

    static Delivery PickDelivery(Reader& input) { return input.Byte() & 1 ? Delivery::Unreliable : Delivery::Reliable; }

    /// The item's fields, each of its own type with a hostile value, or of another type, or missing; with more after.
    Value Payload(const Item& item, Reader& input) {
        Values values;
        for (const Field field : item.fields) {
            const std::uint8_t mode = input.Byte();
            if (mode < 200)
                values.push_back(Hostile(field, input));
            else if (mode < 225)
                values.push_back(Any(input));
            else if (mode < 245)
                continue;
            else
                values.push_back(Values{Hostile(field, input)});
        }
        for (int extra = input.Byte() / 240; extra > 0; --extra) values.push_back(Any(input));
        const std::uint8_t shape = input.Byte();
        if (shape > 245) return Any(input);
        if (item.bare && shape < 200) return values.empty() ? Value{} : values.front();
        return values;
    }

    Value Hostile(Field field, Reader& input) {
        switch (field) {
            case Text: return SomeText(input);
            case Bool: return input.Byte() % 2 == 0;
            case Int: return SomeInt(input);
            case Float: return SomeFloat(input);
            case Double: return SomeDouble(input);
            case Vector: return Vec3{SomeFloat(input), SomeFloat(input), SomeFloat(input)};
            case Rotation: return Quat{SomeFloat(input), SomeFloat(input), SomeFloat(input), SomeFloat(input)};
        }
        return {};
    }

    /// A value of any type, arrays and bytes too.
    Value Any(Reader& input) {
        switch (input.Byte() % 10) {
            case 0: return {};
            case 1: return input.Byte();
            case 2: {
                Values list;
                for (int count = input.Byte() % 8; count > 0; --count) list.push_back(Hostile(Int, input));
                return list;
            }
            default: return Hostile(static_cast<Field>(input.Byte() % 7), input);
        }
    }

    int SomeInt(Reader& input) {
        const std::uint8_t choice = input.Byte();
        if (choice < 150) return input.Pick(kInts);
        if (choice < 200) return actors[choice % actors.size()];
        if (choice < 210) return actor;
        return input.Raw<int>();
    }

    static float SomeFloat(Reader& input) { return input.Byte() < 200 ? input.Pick(kFloats) : input.Raw<float>(); }

    double SomeDouble(Reader& input) {
        test.Select("racer");
        const double now = Room().Time();
        const std::uint8_t choice = input.Byte();
        const std::array<double, 10> choices = {now,
                                                now + 8,
                                                now - 8,
                                                now + 1e9,
                                                now - 1e9,
                                                0,
                                                -1,
                                                1e300,
                                                std::numeric_limits<double>::infinity(),
                                                std::numeric_limits<double>::quiet_NaN()};
        if (choice < 200) return choices[choice % choices.size()];
        return input.Raw<double>();
    }

    static std::string SomeText(Reader& input) {
        const std::uint8_t choice = input.Byte();
        static const std::array<std::string, 9> names = {"",          "racer",     "sam",        "mallory", "ARMap_1",
                                                         "Cancelled", "Spectator", "Host Spec1", "2"};
        if (choice < 120) return names[choice % names.size()];
        if (choice < 200) return kGiftIds[choice % kGiftIds.size()];
        if (choice < 230) return std::string(std::size_t{input.Byte()} * 16, 'x');
        std::string raw;
        for (int count = input.Byte() % 48; count > 0; --count) raw.push_back(static_cast<char>(input.Byte()));
        return raw;
    }

    /// Long enough for a gift to expire over a few inputs, short enough for a hundred inputs a second.
    static constexpr int kMaxFramesPerInput = 60;
    /// Gift panels, followers and the like come and go; a leak passes this within a few minutes of fuzzing.
    static constexpr std::size_t kGrowthAllowed = 100;
    /// What one member may make any device hold beyond an honest race.
    static constexpr std::size_t kHeapGrowthAllowed = std::size_t{8} << 20;
    static constexpr int kWarmUpInputs = 50;
    static inline int inputsSinceBuilt = 0;
    static inline std::size_t heapAfterWarmUp = 0;

    Playtest test{{}};
    std::unique_ptr<services::MemoryNetwork::Connector> connector;
    std::unique_ptr<RoomLink> link;
    int actor = 0;
    std::vector<int> actors;
    std::vector<ViewId> views;
    std::vector<std::size_t> baseline;
};

/// The world is built afresh now and then, so that what the inputs have cleared or used up comes back.
constexpr int kInputsPerWorld = 2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the world. They are never destroyed at exit, when the scenes' static data may be gone.
    static std::array<World*, 2> worlds{};
    static std::array<int, 2> played{};
    const int which = data[0] % 2;
    if (played[which]++ % kInputsPerWorld == 0) {
        delete worlds[which];
        worlds[which] = new World(which == 0);
        World::Built();
    }
    Reader input({data + 1, size - 1});
    worlds[which]->Play(input);
    return 0;
}
