#pragma once

#include <optional>

#include "platform/ui/Label.h"
#include "platform/video/VideoPlayer.h"

namespace tk::race {

/// Only the first three are collected.
enum class PizzaTypes {
    ChickenPizza,
    PepporoniPizza,
    VeggiPizza,
    ChickenVegPizza,
    HamAndPineapplePizza,
    MargarittaPizza,
    PepVeggiPizza
};

/// Keeps and shows what the racer has collected: crystals, up to ten pizzas of each kind, and deliveries.
class UIManagerGame : public Component {
public:
    using Objects = std::vector<Ref<SceneObject>>;
    static constexpr int kFullPizza = 10;

    static inline Singleton<UIManagerGame> Instance;

    Ref<VideoPlayer> videoPlayer;
    VideoClip IdleVideoClip, ChickenVideoClip, PepperoniVideoClip, VegiVideoClip;
    Ref<Label> HeroCountText, CrystalCountText, ChickenCountText, PepperoniCountText, VegiCountText;
    Ref<SceneObject> ChickenHighlighter, PepperoniHighlighter, VegiHighlighter;
    Objects ChickenPizzaSclice, PepperoniPizzaSclice, VegiPizzaSclice;  ///< ten each
    /// Fired by an update that finds ten of its kind.
    SceneEvent OnPickUpChickenTenPizza_Evnet, OnPickUpPepperoniTenPizza_Evnet, OnPickUpVegiTenPizza_Evnet;

    int HeroCount = 0, CrystalCount = 0, ChickenPizzaCount = 0, PepperoniPizzaCount = 0, VegiPizzaCount = 0;

    /// The members above that belong to one kind of pizza.
    struct Kind {
        int& count;
        Ref<Label>& countText;
        Ref<SceneObject>& highlighter;
        Objects& slices;
        VideoClip& clip;
        SceneEvent& onTen;
        const char* logName;
        const char* tenPizzaLog;
    };
    /// None for a pizza that is not collected.
    std::optional<Kind> KindOf(PizzaTypes type);

    /// Adds a slice, unless there are ten.
    void UpdatePizzaUI(PizzaTypes type);
    void UpdateChickenPizzaUI() { UpdatePizzaUI(PizzaTypes::ChickenPizza); }
    void UpdatePepperoniPizzaUI() { UpdatePizzaUI(PizzaTypes::PepporoniPizza); }
    void UpdateVegiPizzaUI() { UpdatePizzaUI(PizzaTypes::VeggiPizza); }

    /// Delivers the pizza, if it has all ten slices.
    void ResetPizzaCount(PizzaTypes type);
    void ResetChickenPizzaCount() { ResetPizzaCount(PizzaTypes::ChickenPizza); }
    void ResetPepPizzaCount() { ResetPizzaCount(PizzaTypes::PepporoniPizza); }
    void ResetVegiPizzaCount() { ResetPizzaCount(PizzaTypes::VeggiPizza); }

    void PlayIdelVideo() { PlayVideo(IdleVideoClip, true); }

private:
    void Awake() override { Instance = this; }
    void PlayVideo(const VideoClip& clip, bool loop);
};

}  // namespace tk::race
