/*
 * Runs the leaderboard screen from opening to teardown, together with the rules panel. Start takes
 * its own list of records, moves the player's row back to the old place when a rise is due, loads
 * the scrolling list and enters the chain of guides. Each guide hands on by callback or delay
 * until FinishGuides, which starts the countdown ticks and the rise, or the end view, and unlocks
 * closing. After that a per-frame check swaps the player's row for a pinned copy. Places count
 * from 1 and vectors from 0, while list cells have their own indexes, as lines and zones take
 * cells too.
 */
#include "events/leaderboard/RankUIPanel.h"

#include <algorithm>

#include "base/const/AppConst.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "events/leaderboard/RankEndView.h"
#include "events/leaderboard/RankManager.h"
#include "framework/DateTime.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/giftbox/RewardTips.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

constexpr int kPodiumGuideStep = 9;
constexpr int kHeaderGuideStep = 10;

RankManager& Rank() {
    return RankManager::Instance();
}

std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

engine::Sprite* AtlasSprite(const std::string& name) {
    return SpriteAtlasDataManager::Instance().GetSprite(rank::kAtlas, name);
}

std::string Numbered(const char* prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

// Shows the guide's step at `at`; 0.1 s after it closes the board's `next` step runs.
void ShowForceGuide(int step, engine::Vector3 at, RankUIPanel* board, void (RankUIPanel::*next)()) {
    // The ref is tested when the guide closes, because the board may be gone by then.
    engine::Ref<RankUIPanel> self = board;
    UIManager::Instance().ShowPanel(guides::kHelpForceGuidePanelName, {}, true, {}, [self, next] {
        if (self) DelayTaskManager::Instance().DelayToDo(0.1f, self.get(), next, self.get());
    });
    // The position travels by event, apart from the panel's own arguments, and goes out after the
    // ShowPanel call.
    EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition,
                                            HelpGameGuideData{step, at, 0});
}

}  // namespace

std::int64_t RankUIPanel::EndTime() const {
    return Rank().EndTime();
}

// Built afresh on each call, so a changed viewport length is picked up. The two flags must be the
// ones GetCellViewSize uses, or computed scroll distances would not match the real cells.
rank::ListGeometry RankUIPanel::Geometry() const {
    rank::ListGeometry g;
    g.h = _scroller ? _scroller->viewportLength() : 0.0f;
    g.haveLevelUp = _haveLevelUp;
    g.haveLevelUpDown = _haveLevelUpDown;
    return g;
}

// Works from the geometry instead of a live cell, so it also gives a point for a place that is
// scrolled out of view. Without a list it returns the origin.
engine::Vector3 RankUIPanel::GetTargetItemWorldPosition(int rank) const {
    if (!_scroller) return {0, 0, 0};
    const float y = Geometry().TargetItemLocalY(rank);
    return _scroller->transform()->TransformPoint({0, y, 0});
}

void RankUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::ShowRankBoxAward, this, &RankUIPanel::ShowRankBoxAward);
    e.RegisterEvent(EventName::ForceExitRank, this, &RankUIPanel::OnForceExitRank);
    e.RegisterEvent(EventName::RefreshRankList, this, &RankUIPanel::OnRefreshRankList);
}

// Mirrors OnEnable: each event registered there needs its counterpart here, or a disabled screen
// would still be called.
void RankUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::ShowRankBoxAward, this, &RankUIPanel::ShowRankBoxAward);
    e.UnRegisterEvent(EventName::ForceExitRank, this, &RankUIPanel::OnForceExitRank);
    e.UnRegisterEvent(EventName::RefreshRankList, this, &RankUIPanel::OnRefreshRankList);
    UIPanel::OnDisable();
}

void RankUIPanel::InitHeader(int tier) {
    // Sprite names count from 1 where tiers count from 0: tier 2 loads "ranking_frame_top_03".
    const int n = tier + 1;
    if (_topBgImage) _topBgImage->SetSprite(AtlasSprite(Numbered("ranking_frame_top_0", n)));
    if (_centerBgImage) _centerBgImage->SetSprite(AtlasSprite(Numbered("ranking_frame_second_0", n)));
    if (_currRankLevelImage)
        _currRankLevelImage->SetSprite(AtlasSprite(Numbered("ranking_icon_trophy_0", n)));
    static constexpr std::uint32_t kPlate[4] = {0xffc9ae, 0xbde9ff, 0xffe990, 0xfffd57};
    // The tier indexes four-entry tables below, so one outside 0 to 3 stops here with just the
    // sprites set.
    if (tier < 0 || tier > 3) return;
    // The four tier titles sit under consecutive keys, so the tier is simply added to the first.
    if (_curRankLevelTitleText) _curRankLevelTitleText->SetKey(rank::kOpenTierTitleKey + tier);
    if (_currRankLevelImageBg) _currRankLevelImageBg->SetColor(rank::Hex(kPlate[tier]));
    if (engine::RectTransform* trophy = _topRankLevelTransforms[std::size_t(tier)].get())
        trophy->SetLocalScale({0.68f, 0.68f, 0.68f});
    // Lower tiers get the select mark and the current one the glow. For tier 2, trophies 0 and 1
    // are marked, 2 glows and 3 has neither.
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform* trophy = _topRankLevelTransforms[std::size_t(i)].get();
        engine::Transform* parent = trophy ? trophy->parent() : nullptr;
        if (!parent) continue;
        if (engine::Transform* select = parent->Find("ImageSelect"))
            select->gameObject()->SetActive(i < tier);
        if (engine::Transform* glow = parent->Find("ani_rank_trophybg"))
            glow->gameObject()->SetActive(i == tier);
    }
}

void RankUIPanel::Start() {
    UIPanel::Start();
    RankManager& rank = Rank();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { CheckReceiveAward(); });
    if (_endCloseBtn) AddButtonClick(_endCloseBtn.get(), [this] { CheckReceiveAward(); });
    if (_helpBtn)
        AddButtonClick(_helpBtn.get(), [] { UIManager::Instance().ShowPanelAsync(rank::kTipPanel); });
    const int tier = rank.RankType();
    InitHeader(tier);
    if (_scroller) _scroller->SetDataSource(this);

    // Two clocks are read: the device's measures how long the screen has been open for AfterRules,
    // the net clock decides whether the run is over.
    _startDeviceMs = TimeUtility::GetTimestamp();
    _startNetMs = RankManager::NowMs();
    // A run not started has no end yet: it is never read as one that has ended.
    const bool ended = rank.RunStarted() && _startNetMs >= EndTime();
    if (!ended) {
        UpdateTime();
    } else if (_cutdownText) {
        _cutdownText->SetText(Text(rank::kRunOverKey), true);
        _cutdownText->SetColor(rank::kScreenGrey);
    }
    // Both flags must be set before the list loads, since cell kinds, cell sizes and scroll
    // distances depend on them. Tier 0 cannot go down and tier 3 cannot go up.
    _haveLevelUp = tier < 3;
    _haveLevelUpDown = tier > 0;
    _showParticle = rank.LastShowRankIndex() == -1 || rank.LastShowRankIndex() == rank.NowRankIndex();

    const UserData* user = GameDataManager::Instance().UserData.get();
    // This vector belongs to the screen, so the edits and the reordering below leave the manager's
    // order alone. The record with Id -1 is the player's and takes its name and pictures from the
    // local profile.
    _rankShowDataList = rank.GetRankShowDataList();
    for (RankShowData& row : _rankShowDataList)
        if (row.Id == -1 && user) {
            row.HeadId = user->HeadId;
            row.HeadFrameId = user->HeadFrameId;
            row.Name = user->UserName.value_or("");
        }
    const int now = rank.NowRankIndex();
    const int rows = int(_rankShowDataList.size());
    // The place may be -1 or lie past the end of the list, so it is checked before it is used as
    // an index.
    const bool nowValid = now >= 1 && now <= rows;
    // Pinned copies matter from place 4 on, as places 1 to 3 have fixed podium rows. They are
    // filled now and kept hidden until CheckPinnedRows shows them.
    if (nowValid && now >= 4) {
        for (RankListItem* pinned : {_selfTopRankListItem.get(), _selfBottomRankListItem.get()})
            if (pinned)
                pinned->SetIndex(now, _rankShowDataList[std::size_t(now - 1)], false, false, false, nullptr);
    }
    for (RankListItem* pinned : {_selfTopRankListItem.get(), _selfBottomRankListItem.get()})
        if (pinned && pinned->transform()->parent())
            pinned->transform()->parent()->gameObject()->SetActive(false);

    // A fall is never animated.
    if (rank.PreRankIndex() < now) rank.SetPreRankIndex(now);
    // Read after the adjustment above, which also covers a missing old place: with -1 before and
    // 12 now, the old place becomes 12 and no rise follows.
    _preRankIndex = rank.PreRankIndex();
    _nowRankIndex = now;
    if (_nowRankIndex < _preRankIndex && _nowRankIndex != -1 && _preRankIndex != -1 && nowValid) {
        // The list first shows the order before the rise; an old place past the board's end rises
        // from its last row.
        _needShowRankUp = true;
        // Copied out first, because the erase below destroys the element.
        const RankShowData self = _rankShowDataList[std::size_t(_nowRankIndex - 1)];
        // With 10 rows and a rise from 8 to 5, index 4 is erased and the record goes back in at
        // index 7, so the rows at 6 to 8 move up to 5 to 7. With 100 rows and an old place of 120,
        // the insert lands at index 99, the end of the shortened list.
        _rankShowDataList.erase(_rankShowDataList.begin() + (_nowRankIndex - 1));
        _rankShowDataList.insert(_rankShowDataList.begin() + (std::min(_preRankIndex, rows) - 1), self);
    }
    // Filled after the reordering, so a rise into the podium starts with the old podium on show.
    // The row check covers a board of fewer than three records.
    for (int i = 0; i < 3; ++i)
        if (_topThreeRankListItems[std::size_t(i)] && i < rows)
            _topThreeRankListItems[std::size_t(i)]->SetIndex(i + 1, _rankShowDataList[std::size_t(i)], false,
                                                             false, false, nullptr);
    for (int i = 0; i < 2; ++i)
        if (_topTwoRankListLines[std::size_t(i)]) _topTwoRankListLines[std::size_t(i)]->SetIndex(i + 1);

    if (_scroller) {
        _scroller->ReloadData(0);
        engine::Ref<RankUIPanel> self = this;
        // The scroll position is set a frame after the reload. With a rise due it goes to the old
        // place, where the player's row now stands, otherwise to the current one.
        DelayTaskManager::Instance().DoNextFrame(
            [self] {
                if (!self || !self->_scroller) return;
                self->_scroller->SetScrollPosition(
                    self->GetMoveDistance(self->_needShowRankUp ? self->_preRankIndex : self->_nowRankIndex));
            },
            this);
    }

    const std::int64_t startTime = rank.StartTime();
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        const DateTime start = DateTime::FromMilliseconds(startTime);
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", start.Year(), start.Month(), start.Day());
        params["date"] = date;
        params["stage"] = std::to_string(tier + 1);
        GameTools::LogNameValueEvent("combo_enter", params, false);
    });

    if (_endRoot) _endRoot->gameObject()->SetActive(false);
    // With each step marked as shown, the chain below falls straight through to FinishGuides,
    // which opens the end view.
    if (ended) {
        rank.SetHaveShowGuideTip(true);
        rank.SetHaveShowOtherGuide1(true);
        rank.SetHaveShowOtherGuide2(true);
        rank.SetHaveShowModifyUserInfo(true);
    }
    StartGuides();
}

// ---- The guide chain -------------------------------------------------------------------------------

void RankUIPanel::StartGuides() {
    RankManager& rank = Rank();
    if (rank.HaveShowGuideTip()) {
        AfterRules();
        return;
    }
    // Marked before the panel opens, so the rules do not come up again even if the screen goes
    // away while they are showing.
    rank.SetHaveShowGuideTip(true);
    engine::Ref<RankUIPanel> self = this;
    // Both callbacks lead to AfterRules, so the chain goes on whichever of them runs.
    UIManager::Instance().ShowPanelAsync(
        rank::kTipPanel, {}, true, {},
        [self] {
            if (self) self->AfterRules();
        },
        {}, {},
        [self] {
            if (self) self->AfterRules();
        });
}

void RankUIPanel::AfterRules() {
    const std::int64_t passed = TimeUtility::GetTimestamp() - _startDeviceMs;
    const bool ended = Rank().RunStarted() && EndTime() < _startNetMs;
    // The next guide waits until half a second after Start, and time spent on the rules counts.
    // After 200 ms the delay is 0.3 s; from 500 ms on, or with the run over, it is zero.
    const float delay = passed >= 500 || ended ? 0.0f : 0.5f - float(passed) / 1000.0f;
    DelayTaskManager::Instance().DelayToDo(delay, this, &RankUIPanel::CheckGuide, this);
}

void RankUIPanel::CheckGuide() {
    RankManager& rank = Rank();
    if (rank.HaveShowOtherGuide1()) {
        GuideHeader();
        return;
    }
    rank.SetHaveShowOtherGuide1(true);
    // Index 1 is the row of place 2, so the guide points at that row's award box.
    const engine::Vector3 box = _topThreeRankListItems[1] ? _topThreeRankListItems[1]->GetAwardBoxPosition()
                                                          : engine::Vector3{0, 0, 0};
    ShowForceGuide(kPodiumGuideStep, box, this, &RankUIPanel::GuideHeader);
}

void RankUIPanel::GuideHeader() {
    RankManager& rank = Rank();
    if (rank.HaveShowOtherGuide2()) {
        GuideProfile();
        return;
    }
    // Marked before the target is looked up, so a header without a guide point also counts as
    // shown and the chain moves on.
    rank.SetHaveShowOtherGuide2(true);
    GameTools::LogNameEvent("combo_passguide", false);
    if (!_guideTopTransform) {
        GuideProfile();
        return;
    }
    ShowForceGuide(kHeaderGuideStep, _guideTopTransform->position(), this, &RankUIPanel::GuideProfile);
}

void RankUIPanel::GuideProfile() {
    RankManager& rank = Rank();
    if (rank.HaveShowModifyUserInfo()) {
        FinishGuides();
        return;
    }
    rank.SetHaveShowModifyUserInfo(true);
    const UserData* user = GameDataManager::Instance().UserData.get();
    // A player who has already changed the profile skips this step, and it stays marked as done.
    if (!user || user->HaveModifyUserInfo) {
        FinishGuides();
        return;
    }
    engine::Ref<RankUIPanel> self = this;
    UIManager::Instance().ShowPanelAsync(
        rank::kProfilePanel,
        [] { EventManager::Instance().PostNameEvent(EventName::ShowModifyUserInfoGuide); }, true, {},
        [self] {
            // Fired outside the ref test, so other listeners learn of the profile even when this
            // board is gone.
            EventManager::Instance().FireNameEvent(EventName::UpdateRankSelfInfo);
            if (self) self->FinishGuides();
        },
        {}, {},
        // The chain never stalls on a profile that cannot open.
        [self] {
            if (self) self->FinishGuides();
        });
}

// All paths of the chain meet here. The profile is copied again first, because the player may have
// edited it since Start.
void RankUIPanel::FinishGuides() {
    RankManager& rank = Rank();
    if (const UserData* user = GameDataManager::Instance().UserData.get())
        for (RankShowData& row : _rankShowDataList)
            if (row.Id == -1) {
                row.HeadId = user->HeadId;
                row.HeadFrameId = user->HeadFrameId;
                row.Name = user->UserName.value_or("");
            }
    // The pinned copies wait hidden, so they missed a profile change made during the guides.
    if (_nowRankIndex >= 4 && _nowRankIndex <= int(_rankShowDataList.size()))
        for (RankListItem* pinned : {_selfTopRankListItem.get(), _selfBottomRankListItem.get()})
            if (pinned && pinned->GetRankShowData().Id == -1)
                pinned->SetIndex(_nowRankIndex, _rankShowDataList[std::size_t(_nowRankIndex - 1)], false,
                                 false, false, nullptr);
    // A run that has not started counts as running, so the board shows its list instead of the end
    // view.
    const bool running = !rank.RunStarted() || RankManager::NowMs() < EndTime();
    if (running) {
        if (_endRoot) _endRoot->gameObject()->SetActive(false);
        // Ticks begin only now, so during the guides the label keeps the text set in Start.
        // Without a started run UpdateTime would return at once, so no timer is set.
        if (rank.RunStarted()) InvokeRepeating(kUpdateTimeInvoke, &RankUIPanel::UpdateTime, 1.0f, 1.0f);
        // A due rise runs as a routine of its own. Otherwise the bubble and particles show at
        // once, and _levelUpEnd lets CheckPinnedRows begin; while it is false no pinned row
        // appears.
        if (_needShowRankUp) {
            _rise = StartCoroutine(StartLevelUp());
        } else {
            ShowRankLineTip();
            StartCoroutine(OnlyShowParticle());
            rank.SetLastShowRankIndex(rank.NowRankIndex());
            _levelUpEnd = true;
        }
    } else {
        ShowEnded();
        // Comes after ShowEnded, which reads the current place for the end view before the sync.
        rank.SyncRankIndex();
    }
    // Closing is unlocked even if a rise has just begun, which is why OnDestroy clears the touch
    // block.
    _canCloseRank = true;
    rank.StopLockLogick();
}

// ---- Countdown and end -----------------------------------------------------------------------------

void RankUIPanel::ShowEnded() {
    if (_centerRoot) _centerRoot->gameObject()->SetActive(false);
    if (_listRoot) _listRoot->gameObject()->SetActive(false);
    if (_endRoot) _endRoot->gameObject()->SetActive(true);
    // The roots are switched on each call, but the end view loads its data just once, as both
    // FinishGuides and UpdateTime can lead here.
    if (_endShown) return;
    _endShown = true;
    if (_endView) _endView->LoadData(Rank().NowRankIndex());
}

void RankUIPanel::UpdateTime() {
    if (!_cutdownText) return;
    if (!Rank().RunStarted()) return;
    const rank::Countdown shown = rank::ScreenCountdown(EndTime() - RankManager::NowMs(),
                                                        Text(rank::kDaysHoursKey), Text(rank::kRunOverKey));
    _cutdownText->SetText(shown.text, true);
    _cutdownText->SetColor(shown.color);
    if (!shown.running) {
        CancelInvoke(kUpdateTimeInvoke);
        if (_timePointer) {
            // The running turn is killed before the angle is reset, or it would go on and
            // overwrite the zero.
            engine::Tween::Kill(_timePointer.get());
            _timePointer->SetLocalEulerAngles({0, 0, 0});
        }
        // The place this screen shows is written back first, because ShowEnded reads it from the
        // manager.
        Rank().SetNowRankIndex(_nowRankIndex);
        ShowEnded();
        return;
    }
    if (_timePointer) {
        // The pointer turns a quarter each tick, from 0 to -90 for example. The 0.2 s turn is done
        // well before the next tick a second later, so each one starts from a settled angle.
        const float z = _timePointer->localEulerAngles().z;
        engine::Tween::DOLocalRotate(_timePointer.get(), {0, 0, z - 90}, 0.2f).SetTarget(_timePointer.get());
    }
}

// ---- The list --------------------------------------------------------------------------------------

int RankUIPanel::GetNumberOfCells(RecyclingList&) {
    return rank::CellCount(int(_rankShowDataList.size()));
}

float RankUIPanel::GetCellViewSize(RecyclingList&, int dataIndex) {
    // Must use the same flags as GetCellView, or the space kept for a cell would not fit what is
    // drawn in it.
    return rank::CellAt(dataIndex, _haveLevelUp, _haveLevelUpDown).size;
}

RecyclingListCell* RankUIPanel::GetCellView(RecyclingList& list, int dataIndex, int) {
    const rank::Cell cell = rank::CellAt(dataIndex, _haveLevelUp, _haveLevelUpDown);
    switch (cell.kind) {
        case rank::CellKind::Row: {
            // Returns no cell for a place the records do not reach.
            if (!mRankListItem || cell.place - 1 >= int(_rankShowDataList.size())) return nullptr;
            auto* row = list.GetCellView<RankListItem>(mRankListItem);
            if (!row) return nullptr;
            // Cells are recycled, so the name is set again on each use to match the place now
            // shown.
            row->gameObject()->SetName("Row" + std::to_string(cell.place));
            // While _showLittleRank is set, this covers the span the rise passes, both ends
            // included: from 8 to 5 it is rows 5, 6, 7 and 8.
            const bool little = _showLittleRank && _nowRankIndex <= cell.place && cell.place <= _preRankIndex;
            row->SetIndex(cell.place, _rankShowDataList[std::size_t(cell.place - 1)], _showRankUp, little,
                          _nowRankIndex < 4, &_rankShowDataList);
            // A player's row that comes into view while a pinned copy shows stays hidden under it.
            if (_levelUpEnd && cell.place == _nowRankIndex && (topPinned() || bottomPinned()))
                row->SetVisible(false);
            return row;
        }
        case rank::CellKind::Line: {
            if (!mRankListLine) return nullptr;
            auto* line = list.GetCellView<RankListLine>(mRankListLine);
            if (line) line->SetIndex(cell.place);
            return line;
        }
        case rank::CellKind::Zone: {
            if (!mRankListLineZone) return nullptr;
            auto* zone = list.GetCellView<RankListLineZone>(mRankListLineZone);
            if (!zone) return nullptr;
            zone->gameObject()->SetName("Zone" + std::to_string(cell.place));
            zone->SetIndex(cell.place);
            return zone;
        }
    }
    return nullptr;
}

void RankUIPanel::OnRefreshRankList(const EventObject&) {
    if (_scroller) _scroller->ReloadData(0);
}

// ---- Pinned rows and the bubble --------------------------------------------------------------------

bool RankUIPanel::topPinned() const {
    return _selfTopRankListItem && _selfTopRankListItem->transform()->parent() &&
           _selfTopRankListItem->transform()->parent()->gameObject()->activeSelf();
}

bool RankUIPanel::bottomPinned() const {
    return _selfBottomRankListItem && _selfBottomRankListItem->transform()->parent() &&
           _selfBottomRankListItem->transform()->parent()->gameObject()->activeSelf();
}

void RankUIPanel::SetPinned(RankListItem* item, bool shown) {
    engine::Transform* parent = item ? item->transform()->parent() : nullptr;
    // Called every frame, so it acts only on a change. That also keeps the reordering to the
    // moment the copy appears.
    if (!parent || parent->gameObject()->activeSelf() == shown) return;
    parent->gameObject()->SetActive(shown);
    if (shown) parent->SetAsLastSibling();
}

// Acts as a switch at 0.5, not a fade. The place is turned into a cell index first, and a row with
// no live cell is skipped; GetCellView hides it when it comes into view.
void RankUIPanel::SetPlayerCellAlpha(float alpha) {
    if (!_scroller) return;
    if (auto* cell =
            dynamic_cast<RankListItem*>(_scroller->GetCellViewAtDataIndex(rank::RowCellIndex(_nowRankIndex))))
        cell->SetVisible(alpha > 0.5f);
}

void RankUIPanel::CheckPinnedRows() {
    // Places 1 to 3 are always on the podium and -1 means no row to follow, so both leave here.
    if (!_levelUpEnd || _nowRankIndex < 4 || !_scroller) return;
    const float p = _scroller->ScrollPosition();
    const bool top = p > GetTopShowDistance(_nowRankIndex);
    SetPinned(_selfTopRankListItem.get(), top);
    // At exactly the bottom distance the lower copy still shows, while the top copy needs the
    // position to go beyond its own limit. The real row is hidden whenever either shows, so the
    // player is not seen twice.
    const bool bottom = !(p > GetBottomShowDistance(_nowRankIndex));
    SetPinned(_selfBottomRankListItem.get(), bottom);
    SetPlayerCellAlpha(top || bottom ? 0.0f : 1.0f);
}

void RankUIPanel::Update() {
    UIPanel::Update();
    CheckPinnedRows();
}

void RankUIPanel::ShowRankLineTip() {
    if (_nowRankIndex < 4 || !_scroller || !_rankLineTip) return;
    RecyclingListCell* cell = _scroller->GetCellViewAtDataIndex(rank::RowCellIndex(_nowRankIndex));
    // The bubble hangs on the live cell's position, so it stays as it is when the row is scrolled
    // away.
    if (!cell) return;
    _rankLineTip->gameObject()->SetActive(true);
    _rankLineTip->SetLineIndex(_nowRankIndex, cell->transform()->position());
}

void RankUIPanel::ShowRankBoxAward(const int& valueType) {
    // The value is a podium place from 1 to 3, used less one as the index for both the rewards and
    // the row.
    if (!_rewardBoxContentTip || valueType < 1 || valueType > 3) return;
    _rewardBoxContentTip->Hide();
    RewardConfigSet set;
    const auto it = AppConst::RankAwardDataMap.find(static_cast<RankType>(Rank().RankType()));
    if (it != AppConst::RankAwardDataMap.end() && std::size_t(valueType - 1) < it->second.size())
        for (const ItemStableData& item : it->second[std::size_t(valueType - 1)])
            set.rewardConfigList.emplace_back(static_cast<int>(item.Id), item.Count);
    // Kept in a member so that the set given to the tooltip outlives this call; the next call or
    // OnDestroy replaces it. A tier without rewards leaves it empty.
    _rewardConfigSet = std::move(set);
    _rewardBoxContentTip->Init(*_rewardConfigSet, false, false);
    RankListItem* podium = _topThreeRankListItems[std::size_t(valueType - 1)].get();
    const engine::Vector3 at = podium ? podium->GetAwardBoxPosition() : engine::Vector3{0, 0, 0};
    _rewardBoxContentTip->Show(at, {0, 80, 0});
}

// ---- Closing ---------------------------------------------------------------------------------------

void RankUIPanel::CheckReceiveAward() {
    // On the end view closing claims, and nothing closes the screen while the claim pays.
    if (_endView && _endView->CanReceiveAward()) {
        _endView->ReceiveAward();
        return;
    }
    // Until the guides finish, the close buttons and the back key do nothing. A forced exit calls
    // ClosePanel directly and does not wait.
    if (!_canCloseRank) return;
    ClosePanel();
}

void RankUIPanel::ClosePanel() {
    // A second request, such as a forced exit just after a tap, is dropped here.
    if (_closing) return;
    _closing = true;
    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, true);
    UIManager::Instance().RemovePanel(rank::kRankPanel);
}

void RankUIPanel::OnDestroy() {
    // A rise cut short by the screen going away must not leave touches blocked.
    if (_riseBlocksTouches) UIManager::Instance().RemovePanel(rank::kIgnoreTouchPanel, {}, false);
    _riseBlocksTouches = false;
    // The list lets go of this board before the records are cleared, so it cannot ask for cells
    // from a board being torn down.
    if (_scroller) _scroller->SetDataSource(nullptr);
    _rewardConfigSet.reset();
    // The callback is moved to a local before it runs, so the member no longer holds it during the
    // call.
    if (auto close = std::move(CloseCallback)) close();
    _rankShowDataList.clear();
    SpriteAtlasDataManager::Instance().UnLoadSpriteAtlas(rank::kAtlas);
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    UIPanel::OnDestroy();
}

// ---- The rules panel -------------------------------------------------------------------------------

void RankTipView::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { Close(); });
    // One entry of the staged entry: what grows, what fades in, and each one's length and delay in
    // seconds. A null pointer leaves that half out.
    struct Stage {
        engine::RectTransform* scaled;
        engine::CanvasGroup* faded;
        float scaleTime, scaleDelay, fadeTime, fadeDelay;
    };
    auto rt = [](const engine::Ref<engine::CanvasGroup>& g) {
        return g ? static_cast<engine::RectTransform*>(g->transform()) : nullptr;
    };
    // Delays count from the same moment and the stages overlap: step2 grows from 0.2 s to 0.8 s
    // while desc2 starts at 0.4 s. The last one ends at 1.6 s. Text blocks have no canvas group,
    // so their fade times go unused.
    const Stage stages[] = {
        {rt(step1), step1.get(), 0.4f, 0.0f, 0.4f, 0.0f},
        {desc1.get(), nullptr, 0.4f, 0.2f, 0, 0},
        {rt(arrow1), arrow1.get(), 0.4f, 0.2f, 0.4f, 0.2f},
        {rt(step2), step2.get(), 0.6f, 0.2f, 0.6f, 0.2f},
        {desc2.get(), nullptr, 0.6f, 0.4f, 0, 0},
        {rt(arrow2), arrow2.get(), 0.4f, 0.6f, 0.4f, 0.4f},
        {rt(step3), step3.get(), 0.6f, 0.4f, 0.6f, 0.4f},
        {desc3.get(), nullptr, 0.6f, 0.6f, 0, 0},
        {rt(rankImage), rankImage.get(), 0.6f, 0.8f, 0.6f, 0.8f},
        {tipTrasnfrom.get(), nullptr, 0.6f, 1.0f, 0, 0},
    };
    for (const Stage& s : stages) {
        if (s.scaled) {
            // Scale and alpha go to zero at once, because a delayed tween would otherwise leave
            // the item in full view until its turn. OutBack grows slightly past full size and
            // settles back.
            s.scaled->SetLocalScale({0, 0, 0});
            engine::Tween::DOScale(s.scaled, 1.0f, s.scaleTime)
                .SetDelay(s.scaleDelay)
                .SetEase(engine::Ease::OutBack)
                .SetTarget(s.scaled);
        }
        if (s.faded) {
            s.faded->SetAlpha(0);
            engine::Tween::DOFade(s.faded, 1.0f, s.fadeTime).SetDelay(s.fadeDelay).SetTarget(s.faded);
        }
    }
}

void RankTipView::ClosePanel() {
    if (_closing) return;
    _closing = true;
    // Runs before the panel is removed, with _closing already set, so a callback that closes the
    // panel again has no effect.
    if (auto close = std::move(CloseCallback)) close();
    UIManager::Instance().RemovePanel(rank::kTipPanel);
}

void RankTipView::OnDestroy() {
    // Dropped without being run: a panel destroyed without ClosePanel does not report a close from
    // here.
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
}

}  // namespace tessavel
