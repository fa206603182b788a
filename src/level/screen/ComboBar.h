#pragma once
// The combo bar under the combo count: N segments (N = min(largest combo, the threshold set's
// limit)), each shown count filling the segment of its place in the current cycle, and the award
// slot after them. The count that fills the last segment pays the award on offer, coins flying to
// the top bar's coin counter or a magnet that puts tray pieces home, and the next cycle's award is
// decided and shown. A bar without segments (a board without pieces to place) stays hidden and
// never pays. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "level/screen/ComboBarRules.h"

namespace engine {
class Animator;
class UIParticleSystem;
}  // namespace engine

namespace tessavel {

class CoinEffect;
class ComboCounter;
class GameTopBar;
class LevelGameData;

// One segment of the bar: its fill, the fill's transparency and a highlight.
class ComboProgressItem : public BaseMonoBehaviour {
public:
    engine::Ref<engine::CanvasGroup> _lightCanvasGroup;
    engine::Ref<engine::Image> _imageProgress;
    engine::Ref<engine::CanvasGroup> _imageCanvasGroup;

    void InitLight();
    void ShowLight();
    void HideLight();
    void InitProgress();
    void DoProgress();
    void SetProgress(float value);
    void InitProgressFade();
    void DoProgressFade();

    float fill() const;
    float fillAlpha() const;

    void VisitFields(engine::FieldVisitor& v) override;
};

// The segment's component joins the registry, so that segments made from its templates keep it.
void RegisterComboComponents();

class ComboBar : public BaseMonoBehaviour {
public:
    // Scene references (set by the template).
    engine::Ref<engine::RectTransform> _comboProgressRoot;
    engine::Ref<engine::GameObject> _comboProgressLeft, _comboProgressCenter, _comboProgressRight;
    engine::Ref<engine::RectTransform> _comboProgressAwardRoot;
    engine::Ref<engine::RectTransform> _comboAwardMagnetRoot;
    engine::Ref<engine::Image> _comboAwardMagnetImage;
    engine::Ref<engine::RectTransform> _comboAwardCoinRoot;
    engine::Ref<engine::Image> _comboAwardCoinImage;
    engine::Ref<engine::Text> _comboAwardCoinText;
    engine::Ref<engine::RectTransform> _comboAwardCoinShowRoot;
    engine::Ref<engine::GameObject> _comboProgressChangeAwardParticle;
    engine::Ref<engine::Animator> _magnetUseAnimator;
    engine::Ref<engine::UIParticleSystem> _magnetUseParticle;
    engine::Ref<CoinEffect> _coinEffect;
    engine::Ref<GameTopBar> _gameTopBar;

    // Makes the segments for the level (the panel's creation); N of 0 hides the bar.
    void Create(ComboCounter* counter);

    // The bar step of a shown count n at bar position p (the count display's last step); returns
    // p as the first-show rule leaves it.
    int Step(int count, int position);

    int UpdateComboProgressAwardShow(int comboCount);
    void UpdateComboProgress(int progress, bool withAnim, std::function<void()> callback);
    void ProgressGetAwardEnd(int nextProgress);
    void GetGold(int totalCount, std::function<void()> callback);
    void UseMagnet(std::function<void()> callback);

    int segments() const { return _comboMaxProgressValue; }
    bool initComboProgress() const { return _initComboProgress; }
    const std::vector<engine::Ref<ComboProgressItem>>& items() const { return _listComboProgressItems; }
    // Segments with their fill at 1.
    int litSegments() const;
    // Coins credited by the bar since the panel was created.
    int coinsPaid() const { return coinsPaid_; }
    // Times the magnet sequence posted "MagnetHint".
    int magnetsUsed() const { return magnetsUsed_; }

protected:
    void OnDestroy() override;

private:
    void AfterFill(int count, int position, int award);
    void PayOnce(int coins, bool& paid);
    LevelGameData* level() const;

    ComboCounter* counter_ = nullptr;
    std::vector<engine::Ref<ComboProgressItem>> _listComboProgressItems;
    int _comboMaxProgressValue = 0;
    bool _initComboProgress = false;
    bool justDecided_ = false;
    int coinsPaid_ = 0;
    int magnetsUsed_ = 0;
};

}  // namespace tessavel
