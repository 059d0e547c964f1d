#pragma once

#include <vector>

#include "minigames/throwing/Bins.h"
#include "platform/ui/Control.h"

namespace tk::minigames {

/// Counts the trash that lands in its own bin, breaks a bin now and then, and lets correct throws earn its repair.
class RecycleGameManager : public Component {
public:
    static inline Singleton<RecycleGameManager> Instance;

    int maxLimitPerBin = 10;
    float repairNeeded = 5;
    float repairPerCorrectThrow = 1;
    float timeBeforeBreak = 10;  ///< seconds from the start, and from each repair

    Ref<Label> scoreText;
    Ref<Slider> repairSlider;
    Ref<Button> repairButton;
    Event<int> onAccepted;  ///< With the bin's new count.
    Event<BinType> onBinFull;
    SceneEvent onRefused, onBinBroken, onBinRepaired;

    int score = 0;
    int blueCount = 0, greenCount = 0, blackCount = 0, brownCount = 0;
    Ref<BinTarget> currentBrokenBin;

    /// False when that bin is broken or full.
    bool AddToBin(BinType type);
    void WrongBin();
    void AddScore(int amount);
    int& CountOf(BinType type);

    /// The scene's first bin of that type, active or not, or null.
    BinTarget* GetBinByType(BinType type);
    bool IsBinBroken(BinType type);
    void CacheBins();

    void StartBreakTimer();
    void BreakRandomBin();
    void AddRepairProgress(float amount);
    /// Does nothing until the repair bar is full.
    void RepairCurrentBrokenBin();

    void UpdateScoreUI();
    void UpdateOnlyThisBinDisplay(BinType type);
    void ResetRepairUI();

private:
    void Awake() override { Instance.Claim(*this); }
    void Start() override;
    Routine BreakLater();
    void SetBroken(BinTarget& bin, bool broken);
    void ShowRepairButton(bool shown);

    std::vector<Ref<BinTarget>> allBins;
    RoutineHandle breakRoutine;
};

}  // namespace tk::minigames
