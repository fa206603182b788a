#pragma once
// The dialog's strip of difficulty cards: builds a card for each difficulty offered on the board's
// kind that has a row in the difficulty table, settles on the first choice one frame after its
// start, and reports every choice one frame later ("SelectDifficultyType"). The selection sound
// plays for page changes from 0.5 s after the first settle on.
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/widgets/Carousels.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/finish/DifficultyItem.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

class SelectDifficulty : public BaseMonoBehaviour {
public:
    static constexpr const char* kSoundKey = "SoundCommon/SelectDifficulty";
    static constexpr float kSoundDelay = 0.5f;

    void SetDifficulty(LevelDifficultyType type, bool withNotify);
    // Sends the strip to the first card of that type (at once, or in the pager's 0.5 s).
    void SetDefaultDifficulty(LevelDifficultyType type, bool now);
    GameMode gameMode() const { return _gameMode; }
    LevelDifficultyType levelDifficultyType() const { return _levelDifficultyType; }
    const std::vector<engine::Ref<DifficultyItem>>& items() const { return _selectDifficultyItemList; }
    bool canPlaySound() const { return _canPlaySound; }

    void Assign(ScrollRect_AutoAdsorption_Inertia* pager);
    ScrollRect_AutoAdsorption_Inertia* pager() const { return _scrollRectAuto.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildItems();
    void BindPager(bool bind);
    void OnSetCanSelectDifficultySix(const LevelDifficultyType& type);
    void OnChangeDifficulty(const int& type);
    void OnPageChanged(int index);

    engine::Ref<ScrollRect_AutoAdsorption_Inertia> _scrollRectAuto;
    std::vector<engine::Ref<DifficultyItem>> _selectDifficultyItemList;
    LevelDifficultyType _levelDifficultyType = LevelDifficultyType::Six;
    engine::AssetHandle<engine::Template> _loaderDifficultyHandle;
    LevelDifficultyType _minLevelDifficultyType = LevelDifficultyType::Six;
    bool _canPlaySound = false;
    GameMode _gameMode = GameMode::Normal;
    ThemeType _themeType = ThemeType::None;
};

}  // namespace tessavel
