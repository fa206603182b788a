/*
 * Fills the pager with difficulty cards and keeps the highlighted card, the page and the announced
 * difficulty in step. Awake settles the board's kind, Start builds the cards and makes the first
 * choice a frame later, and after that a page change drives the selection: OnPageChanged marks the
 * card and sends the event. An outside ChangeDifficulty just moves the pager and reaches the
 * selection by that same path. A card's position in _selectDifficultyItemList doubles as its page
 * index, so list and pager must keep the same order.
 */
#include "level/finish/SelectDifficulty.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UiServices.h"
#include "level/finish/DifficultyRules.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

void SelectDifficulty::Awake() {
    _themeType = GameTools::GetThemeType();
    const UserData* user = GameDataManager::Instance().UserData.get();
    // Missing user data, or a stored value other than Round, gives Normal. This has to be settled
    // before Start, which chooses the cards by it.
    _gameMode = user && user->LastSelectGameMode == int(GameMode::Round) ? GameMode::Round : GameMode::Normal;
}

void SelectDifficulty::OnEnable() {
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::SetCanSelectDifficultySix, this,
                         &SelectDifficulty::OnSetCanSelectDifficultySix);
    events.RegisterEvent(EventName::ChangeDifficulty, this, &SelectDifficulty::OnChangeDifficulty);
    BindPager(true);
}

void SelectDifficulty::Assign(ScrollRect_AutoAdsorption_Inertia* pager) {
    _scrollRectAuto = pager;
    // When the component is enabled before it is given a pager, OnEnable finds nothing to bind, so
    // the binding is made up for here.
    if (isActiveAndEnabled()) BindPager(true);
}

void SelectDifficulty::BindPager(bool bind) {
    ScrollRect_AutoAdsorption_Inertia* pager = _scrollRectAuto.get();
    if (!pager) return;
    // Assignment replaces the callback, so binding both here and in OnEnable still gives one call
    // for each change.
    if (bind)
        pager->OnValueChanged = engine::BindTo(this, [this](int index) { OnPageChanged(index); });
    else
        pager->OnValueChanged = nullptr;
}

void SelectDifficulty::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::SetCanSelectDifficultySix, this,
                           &SelectDifficulty::OnSetCanSelectDifficultySix);
    events.UnRegisterEvent(EventName::ChangeDifficulty, this, &SelectDifficulty::OnChangeDifficulty);
    BindPager(false);
}

void SelectDifficulty::Start() {
    BuildItems();
    const UserData* user = GameDataManager::Instance().UserData.get();
    const LevelDifficultyType first =
        difficulty::FirstChoice(user ? user->LastSelectDifficulty : 0, _gameMode, _minLevelDifficultyType);
    // The first choice is marked without notice, then the pager jumps to it while _canPlaySound is
    // still false. A page change caused by the jump is therefore announced, but silently.
    DelayFrameToDo(1, [this, first] {
        SetDifficulty(first, false);
        SetDefaultDifficulty(first, true);
        DelayTimeToDo(kSoundDelay, [this] { _canPlaySound = true; });
    });
}

void SelectDifficulty::BuildItems() {
    ScrollRect_AutoAdsorption_Inertia* pager = _scrollRectAuto.get();
    engine::RectTransform* content = pager ? pager->content() : nullptr;
    if (!content) return;
    _loaderDifficultyHandle =
        engine::AssetStore::Instance().LoadAsync<engine::Template>(DifficultyItem::kTemplateKey);
    // Blocks until the template is loaded, because the cards must exist when the first choice is
    // made.
    _loaderDifficultyHandle.WaitForCompletion();
    const std::shared_ptr<engine::Template>& tpl = _loaderDifficultyHandle.Result();
    if (!tpl) {
        LogUtility::LogError(std::string("missing template ") + DifficultyItem::kTemplateKey);
        return;
    }
    const std::optional<difficulty::Skin> skin = difficulty::SkinFor(_themeType);
    for (LevelDifficultyType type : difficulty::Offered(_gameMode)) {
        // A card without a row would start a level that cannot be built.
        std::optional<LevelDifficultyData> row = GameDataManager::Instance().FindLevelDifficultyData(type);
        if (!row) {
            LogUtility::LogError("difficulty " + std::to_string(int(type)) +
                                 " has no row in the difficulty table; its card is left out");
            continue;
        }
        engine::GameObject* go = tpl->Instantiate(content, false);
        auto* item = go ? go->GetComponent<DifficultyItem>() : nullptr;
        if (!item) continue;
        item->Init(*row);
        // The skin's text colour goes to Normal boards; Round cards keep their own even under a
        // skin.
        if (skin && _gameMode == GameMode::Normal) item->SetSelectTextColor(skin->chosenColor);
        _selectDifficultyItemList.push_back(item);
    }
    // Done after the last card is added, so that the pager counts the new cards.
    pager->Reset();
    pager->UpdateTotalPage();
}

void SelectDifficulty::SetDifficulty(LevelDifficultyType type, bool withNotify) {
    _levelDifficultyType = type;
    // If no card has this type, all end up unselected, yet the type is still stored and, when
    // asked for, announced.
    for (const auto& item : _selectDifficultyItemList)
        if (item) item->Selected(item->GetDifficultyType() == type);
    if (withNotify)
        DoNextFrame(
            [type] { EventManager::Instance().FireValueEvent(EventName::SelectDifficultyType, type); });
}

void SelectDifficulty::SetDefaultDifficulty(LevelDifficultyType type, bool now) {
    for (size_t i = 0; i < _selectDifficultyItemList.size(); ++i) {
        const auto& item = _selectDifficultyItemList[i];
        if (!item || item->GetDifficultyType() != type) continue;
        // SetPage counts from 1 while the list counts from 0: the third card, i = 2, is asked for
        // as page 3.
        if (auto* pager = _scrollRectAuto.get()) pager->SetPage(int(i) + 1, now);
        return;
    }
}

void SelectDifficulty::OnSetCanSelectDifficultySix(const LevelDifficultyType& type) {
    // Start passes this value to FirstChoice when it works out the opening difficulty.
    _minLevelDifficultyType = type;
}

void SelectDifficulty::OnChangeDifficulty(const int& type) {
    SetDefaultDifficulty(LevelDifficultyType(type), false);
}

void SelectDifficulty::OnPageChanged(int index) {
    // Drops a page that has no card, for instance one reported while the list is still empty.
    if (index < 0 || index >= int(_selectDifficultyItemList.size())) return;
    const auto& item = _selectDifficultyItemList[size_t(index)];
    if (!item) return;
    if (_canPlaySound) UiServices::Instance().PlaySound(kSoundKey);
    SetDifficulty(item->GetDifficultyType(), true);
}

void SelectDifficulty::OnDestroy() {
    // References to the cards go first, then the template they were made from is released.
    _selectDifficultyItemList.clear();
    if (_loaderDifficultyHandle.IsValid()) _loaderDifficultyHandle.Release();
    BaseMonoBehaviour::OnDestroy();
}

}  // namespace tessavel
