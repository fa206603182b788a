/*
 * Turns the pieces placed or joined on the board into a count, and the count into bar width,
 * marker looks, coins and the win check. Init has to run first: it parses the milestones, measures
 * the track and shows the count without animation. After that an update event recounts through
 * DoProgress, and WaitShowAnim, half a second later, compares the new count with the save's
 * OverPieceCount to find the milestones just passed. PayReached pays for them, DoChangeState plays
 * their change, and the award panel then goes through a queue or is parked on the level model.
 * OverPieceCount is the mark that keeps a milestone from being handled twice.
 */
#include "level/screen/GameProgress.h"

#include <charconv>
#include <cmath>
#include <unordered_set>

#include "board/core/AreaData.h"
#include "board/core/BoardProgress.h"
#include "board/core/LevelFlow.h"
#include "board/core/Piece.h"
#include "board/tray/TrayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/screen/ProgressOverUIPanel.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

LevelGameData* CurrentLevel() { return CurrentLevelGameData(); }

// The comma-separated numbers of a table text; false when one does not read as a number.
template <class T>
bool ParseList(const std::string& text, std::vector<T>& out) {
    // Blank text is a valid empty list. Elsewhere an empty field fails: "10, 20" gives 10 and 20,
    // while "10,,20" and "10," return false. The loop condition is <= so that the field after a
    // trailing comma is still looked at and refused.
    out.clear();
    if (text.find_first_not_of(" \t") == std::string::npos) return true;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        size_t a = text.find_first_not_of(" \t", start);
        size_t b = text.find_last_not_of(" \t", end == 0 ? 0 : end - 1);
        // With an empty or blank field the search for a first character runs on to the comma, into
        // the next field or off the end, so a lands at or past end.
        if (a == std::string::npos || a >= end || b < a) return false;
        T value{};
        const char* first = text.data() + a;
        const char* last = text.data() + b + 1;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // from_chars stops at the first character it can't use, so the end has to be checked too:
        // "3.5" read as an int stops at the dot and is refused instead of becoming 3.
        if (ec != std::errc() || ptr != last) return false;
        out.push_back(value);
        start = end + 1;
    }
    return true;
}

// Gives null for a null transform as well as for one that is not a RectTransform, so callers test
// the result once.
engine::RectTransform* AsRect(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

// A widget that was not wired up is skipped, so callers pass their references unchecked.
void Show(const engine::Ref<engine::RectTransform>& rt, bool shown) {
    if (rt) rt->gameObject()->SetActive(shown);
}

// Adds the table's finished pieces to count. The recorded set holds cells already dealt with, so a
// joined group is counted at the first of its members visited. With A, B and C joined and each
// listing all three, A's visit adds 2 and the visits to B and C add 0.
template <class Table>
void CountTable(Table& table, std::unordered_set<engine::Vector2>& recorded, int& count) {
    for (auto& [cell, ref] : table) {
        auto* piece = ref.get();
        // A cell can be in the table without a piece; it still counts towards the total, which
        // uses the table's size.
        if (!piece) continue;
        if (piece->LevelData && piece->LevelData->PieceState == int(PieceStateID::Complete)) {
            ++count;
            recorded.insert(cell);
            continue;
        }
        for (auto& [memberCell, member] : piece->JointPieces()) {
            // The insert must stay on the left of the &&: it records the piece's own cell too,
            // although that cell adds nothing. Otherwise the next member of the group would find
            // this cell new and count it.
            if (recorded.insert(memberCell).second && memberCell != cell) ++count;
        }
    }
}

}  // namespace

// Rounds down, so 100 is reached only when the count has caught up with the total: 199 of 200
// gives 99. WaitShowAnim relies on this when it tests for a full bar.
int ProgressCount::Percent() const { return Total > 0 ? int(std::floor(100.0 * Count / Total)) : 0; }

// ---- Table -------------------------------------------------------------------------------------

std::optional<ProgressMilestones> GameProgress::ParseMilestones(const LevelDifficultyData& row, bool shaped,
                                                                std::string& error) {
    ProgressMilestones m;
    if (!ParseList(row.Progress, m.Progress) || !ParseList(row.ProgressNormalAward, m.NormalAward) ||
        !ParseList(row.ProgressRotateAward, m.RotateAward) || !ParseList(row.ProgressPieceCount, m.PieceCount)) {
        error = "a milestone text of difficulty " + std::to_string(row.ID) + " does not read as numbers";
        return std::nullopt;
    }
    const size_t n = m.Progress.size();
    // Progress sets the number of milestones. Shorter companion lists are refused because later
    // code indexes all four lists with the same i and no further check.
    if (m.NormalAward.size() < n || m.RotateAward.size() < n || m.PieceCount.size() < n) {
        error = "difficulty " + std::to_string(row.ID) + " lists fewer awards or counts than milestones";
        return std::nullopt;
    }
    // The marker arrays have kMaxMilestones slots and are indexed by milestone, so a longer list
    // would run past their end.
    if (n > size_t(kMaxMilestones)) {
        error = "difficulty " + std::to_string(row.ID) + " lists more milestones than the bar holds";
        return std::nullopt;
    }
    // Surplus entries are dropped, so all four lists end up with exactly n entries.
    m.NormalAward.resize(n);
    m.RotateAward.resize(n);
    m.PieceCount.resize(n);
    // For difficulties 0 to 2 the parsed counts are replaced: with ID 2 and three milestones they
    // become 30, 60, 60. Other IDs keep the row's counts. The texts must still parse, since this
    // runs after the checks.
    if (shaped) {
        for (size_t i = 0; i < m.PieceCount.size(); ++i) {
            if (row.ID == 0) m.PieceCount[i] = 24;
            else if (row.ID == 1) m.PieceCount[i] = 40;
            else if (row.ID == 2) m.PieceCount[i] = i == 0 ? 30 : 60;
        }
    }
    return m;
}

// The total takes in board and tray, but only the board's table is searched for finished pieces,
// so a piece in the tray raises the total alone. With 60 cells on the board, 40 pieces in the tray
// and a raw count of 24, a plain level gives 24 of 100 and a round one 20 of 96.
ProgressCount GameProgress::CountProgress(LevelGameData& level) {
    ProgressCount c;
    std::unordered_set<engine::Vector2> recorded;
    recorded.reserve(kRecordCapacity);
    int count = 0;
    const bool shaped = level.IsRound();
    if (shaped) {
        c.Total = int(level.PieceTableForRound->size() + level.AllInBoxPieceDataForRound->size());
        CountTable(*level.PieceTableForRound, recorded, count);
    } else {
        c.Total = int(level.PieceTable->size() + level.AllInBoxPieceData->size());
        CountTable(*level.PieceTable, recorded, count);
    }
    // Kept before the offset is taken off, because ShowCount needs to know whether anything at all
    // has been counted.
    c.RawCount = count;
    c.Count = count;
    if (shaped) {
        c.Count -= kShapedOffset;
        c.Total -= kShapedOffset;
    }
    return c;
}

// ---- Life cycle --------------------------------------------------------------------------------

void GameProgress::OnEnable() {
    // OnDisable undoes these three registrations one for one, so an event added here needs its
    // counterpart there.
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::UpdateGameProgress, this, &GameProgress::OnUpdateGameProgress);
    e.RegisterEvent(EventName::HideGameProgressBar, this, &GameProgress::OnHideGameProgressBar);
    e.RegisterEvent(EventName::ShowGameProgressAward, this, &GameProgress::OnShowGameProgressAward);
}

void GameProgress::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::UpdateGameProgress, this, &GameProgress::OnUpdateGameProgress);
    e.UnRegisterEvent(EventName::HideGameProgressBar, this, &GameProgress::OnHideGameProgressBar);
    e.UnRegisterEvent(EventName::ShowGameProgressAward, this, &GameProgress::OnShowGameProgressAward);
}

void GameProgress::Start() {
    // Where the real bar is not to be shown it is made flat and transparent but stays active. It
    // therefore keeps receiving updates, and WaitShowAnim can still report the last milestone.
    if (GameTools::CanShowRealGameProgress()) return;
    if (_progressLayoutElement) _progressLayoutElement->SetMinHeight(0);
    if (_progressCanvasGroup) _progressCanvasGroup->SetAlpha(0);
}

void GameProgress::OnDestroy() {
    // The sequences and tweens work on this bar's widgets, so they are stopped before the base
    // class tears down. Tweens are found by the transform given to SetTarget, which is why each
    // moving widget is named here.
    for (engine::Sequence& s : _changeSequences) s.Kill();
    _changeSequences.clear();
    if (_progressFront) engine::Tween::Kill(_progressFront.get());
    if (_saoLightTransform) engine::Tween::Kill(_saoLightTransform.get());
    if (_progressBg) engine::Tween::Kill(_progressBg.get());
    BaseMonoBehaviour::OnDestroy();
}

// ---- Set-up ------------------------------------------------------------------------------------

void GameProgress::Init() {
    if (!isActiveAndEnabled()) return;
    LevelGameData* level = CurrentLevel();
    if (!level) return;
    std::string error;
    // A row that fails to parse leaves an empty milestone list, which takes the n == 0 path below,
    // so a bad table row can't block the end of the level.
    if (auto parsed = ParseMilestones(level->LevelDifficultyData, level->IsRound(), error)) {
        _milestones = std::move(*parsed);
    } else {
        LogUtility::LogError("GameProgress: " + error);
        _milestones = {};
    }
    // Has to be set before the DoProgress call at the end, which returns at once while it is
    // false.
    _inited = true;
    if (_progressBg) {
        // OnHideGameProgressBar slides the track away by its local y; this puts it back at its
        // starting place.
        _progressBg->SetLocalPosition({0, 0, 0});
        _maxLength = _progressBg->sizeDelta().x;
    }
    // The fill's height serves as its smallest width, so an empty bar is as wide as it is high.
    if (_progressFront) _minLength = _progressFront->sizeDelta().y;
    Show(_saoLightTransform, false);
    const int n = _milestones.count();
    for (int i = 0; i < kMaxMilestones; ++i) {
        engine::RectTransform* marker = _progressGameObjects[size_t(i)].get();
        if (!marker) continue;
        marker->gameObject()->SetActive(i < n);
        if (i >= n) continue;
        engine::Vector3 p = marker->localPosition();
        // Places the marker where the fill's right end stands at that percent, measured from the
        // track's centre. With a track of 900 and a fill height of 36, 50 percent gives 36 - 450 +
        // 432 = 18 and 100 percent gives 450, the right end.
        p.x = _minLength - _maxLength / 2 + (_maxLength - _minLength) * _milestones.Progress[size_t(i)] / 100.0f;
        marker->SetLocalPosition(p);
    }
    // The count text gets the width of one milestone's share less a margin: with 900, 36 and four
    // milestones, 864 / 4 - 18 = 198. The n > 0 test also guards the division.
    if (_progressText && n > 0) _progressText->SetSizeDeltaX((_maxLength - _minLength) / float(n) - kTextMargin);
    // Without milestones nothing would ever release the win check.
    if (n == 0) {
        level->ProgressOver = true;
        EventManager::Instance().PostNameEvent(EventName::CheckWin, true);
    }
    DoProgress(false);
}

// Runs from _minLength at 0 percent to _maxLength at 100: with 36 and 900, 50 percent gives 36 +
// 432 = 468.
float GameProgress::FillWidth(int percent) const {
    return _minLength + (_maxLength - _minLength) * float(percent) / 100.0f;
}

// ---- Counting and display ----------------------------------------------------------------------

void GameProgress::OnUpdateGameProgress(const EventObject&) { DoProgress(true); }

// The count and the save's progressCount are updated at once; only the display and the payment
// wait. WaitShowAnim reads _current when it runs, so after several quick updates the first run
// handles the milestones passed so far and its mark keeps the next run from repeating them.
void GameProgress::DoProgress(bool anim) {
    LevelGameData* level = CurrentLevel();
    if (!level || !_inited) return;
    _current = CountProgress(*level);
    LevelGameSaveData* record = level->LevelGameSaveData.get();
    if (record) record->progressCount = _current.Count;
    if (anim) {
        DelayTimeToDo(kAnimDelay, [this] { WaitShowAnim(); });
        return;
    }
    ShowCount(false);
    if (record) {
        for (int i = 0; i < _milestones.count(); ++i) {
            const int c = _milestones.PieceCount[size_t(i)];
            // A level entered again shows its handled milestones as done without paying. If the
            // last one is among them, SetLast runs again so that the win check is released for
            // this session too.
            if (record->OverPieceCount >= c) {
                Show(_progressInProgressGameObjects[size_t(i)], false);
                Show(_progressOverGameObjects[size_t(i)], true);
                if (i == _milestones.count() - 1) SetLast();
            } else if (_current.Count < c) {
                Show(_progressInProgressGameObjects[size_t(i)], true);
                Show(_progressOverGameObjects[size_t(i)], false);
            }
        }
        record->OverProgress = _current.Percent();
        record->OverPieceCount = _current.Count;
    }
}

void GameProgress::PayReached(LevelGameSaveData& record, int percent) {
    // The milestones reached are paid as they are marked, in one payment with the board: a game
    // killed while their award panel shows keeps the coins, and a marked milestone is never paid
    // again. The award panel only shows what was paid. The last milestone pays nothing here.
    int coins = 0;
    // The bound i + 1 leaves out the last milestone. With counts 24, 40, 60, awards 5, 10, 20, a
    // mark of 10 and a current count of 50, the first two are due and 15 coins are paid together.
    for (int i = 0; i + 1 < _milestones.count(); ++i) {
        const int c = _milestones.PieceCount[size_t(i)];
        if (record.OverPieceCount < c && c <= _current.Count && GameTools::CanShowRealGameProgress())
            coins += record.Rotate ? _milestones.RotateAward[size_t(i)] : _milestones.NormalAward[size_t(i)];
    }
    // With nothing to pay, nothing is marked here either; WaitShowAnim writes the mark at its end.
    if (coins <= 0) return;
    Payment payment;
    payment.what = "milestone";
    payment.items = {{int(ItemType::Gold), coins}};
    LevelGameSaveData* marked = &record;
    // The count is captured by value, so the mark matches the milestones just added up even if
    // _current changes later.
    payment.mark = [marked, percent, count = _current.Count](PaidRecords& paid) {
        marked->OverProgress = percent;
        marked->OverPieceCount = count;
        paid.Board();
    };
    // The coin bar counts up when the award panel's coins land.
    payment.showItems = false;
    GameDataManager::Instance().Pay(std::move(payment));
}

void GameProgress::ShowCount(bool tween) {
    if (_progressText)
        _progressText->SetText(std::to_string(_current.Count) + "/" + std::to_string(_current.Total), false);
    engine::RectTransform* front = _progressFront.get();
    if (!front) return;
    // Stops an earlier fill tween, which would otherwise go on writing the width set below.
    engine::Tween::Kill(front);
    const float w = FillWidth(_current.Percent());
    if (tween) {
        const float h = _progressBg ? _progressBg->sizeDelta().y : front->sizeDelta().y;
        // The duration grows with the target: 64 percent takes 0.64 s. SetTarget is what lets the
        // Kill above and the one in OnDestroy find this tween.
        engine::Tween::DOSizeDelta(front, engine::Vector2(w, h), float(_current.Percent()) / 100.0f).SetTarget(front);
        front->gameObject()->SetActive(_current.Count != 0);
    } else {
        front->SetSizeDelta({w, front->sizeDelta().y});
        front->gameObject()->SetActive(_current.RawCount != 0);
    }
}

void GameProgress::WaitShowAnim() {
    LevelGameData* level = CurrentLevel();
    // The level can end during the delay before this runs, so it is looked up again.
    if (!level || !_inited) return;
    LevelGameSaveData* record = level->LevelGameSaveData.get();
    if (!record) return;
    ShowCount(true);
    const int percent = _current.Percent();
    const int n = _milestones.count();
    // Copied before PayReached, whose payment mark raises OverPieceCount to the current count.
    // Comparing with the raised value would make the loop below find no new milestone and show no
    // award.
    const int overPieceCount = record->OverPieceCount;
    PayReached(*record, percent);
    for (int i = 0; i < n; ++i) {
        const int c = _milestones.PieceCount[size_t(i)];
        if (!(overPieceCount < c && c <= _current.Count)) continue;
        const bool last = i == n - 1;
        // While the real bar is hidden the milestones in between pass without coins or panel, but
        // the last must still release the win check.
        if (!GameTools::CanShowRealGameProgress()) {
            if (last) SetLast();
            continue;
        }
        ProgressAward award;
        if (engine::RectTransform* look = _progressInProgressGameObjects[size_t(i)].get()) {
            award.ScreenPosition = tray::ScreenOf(look);
            award.Width = look->rect().width;
        }
        award.Percent = _milestones.Progress[size_t(i)];
        award.Coins = record->Rotate ? _milestones.RotateAward[size_t(i)] : _milestones.NormalAward[size_t(i)];
        // The marker changes after as many seconds as its share of the bar: at 45 percent a
        // milestone at 40 waits 0.4 s while the fill takes 0.45 s. A full bar uses the short fixed
        // wait and no light sweep.
        float time = kFullBarWait;
        if (percent != 100) {
            time = award.Percent / 100.0f;
            PlaySaoLightAnim(FillWidth(percent), time);
        }
        // One burst serves all the markers, so it is moved under the marker reached and its place
        // and scale are reset there.
        if (engine::RectTransform* burst = _progressParticle.get()) {
            burst->SetParent(_progressGameObjects[size_t(i)].get(), false);
            burst->SetLocalPosition({0, 0, 0});
            burst->SetLocalScale(engine::Vector3::one());
        }
        DoChangeState(i, time, last, award);
    }
    // Covers the runs in which PayReached had nothing to pay and so left the mark as it was.
    record->OverProgress = percent;
    record->OverPieceCount = _current.Count;
}

void GameProgress::PlaySaoLightAnim(float targetWidth, float time) {
    engine::RectTransform* light = _saoLightTransform.get();
    if (!light) return;
    engine::Tween::Kill(light);
    light->gameObject()->SetActive(true);
    engine::Vector3 p = light->localPosition();
    light->SetLocalPosition({0, p.y, p.z});
    // The completion callback holds a Ref and tests it, since the light may be gone when the sweep
    // ends.
    engine::Ref<engine::RectTransform> self(light);
    engine::Tween::DOLocalMoveX(light, targetWidth, time)
        .SetEase(engine::Ease::InCirc)
        .SetTarget(light)
        .OnComplete([self] {
            if (self) self->gameObject()->SetActive(false);
        });
}

// Plays one marker's change on a timeline: with a time of 0.4 the burst shows at 0.4 s, the done
// look at 0.6 s, and at 0.8 s the burst hides and the award or the win check follows. The coins
// don't depend on this, as WaitShowAnim has called PayReached before.
void GameProgress::DoChangeState(int index, float time, bool last, const ProgressAward& award) {
    const size_t i = size_t(index);
    Show(_progressInProgressGameObjects[i], true);
    Show(_progressOverGameObjects[i], false);
    engine::Ref<GameProgress> self(this);
    engine::Sequence seq = engine::Tween::Sequence();
    seq.AppendInterval(time);
    seq.AppendCallback([self] {
        if (!self || !self->_progressParticle) return;
        self->_progressParticle->gameObject()->SetActive(true);
        self->_progressParticle->SetAsLastSibling();
    });
    seq.AppendInterval(kChangeStep);
    seq.AppendCallback([self, i] {
        if (!self) return;
        Show(self->_progressInProgressGameObjects[i], false);
        Show(self->_progressOverGameObjects[i], true);
    });
    seq.AppendInterval(kChangeStep);
    seq.AppendCallback([self, last, award] {
        if (!self) return;
        Show(self->_progressParticle, false);
        if (last)
            self->SetLast();
        else
            self->ShowProgressCompletePanel(award);
    });
    // Ties the sequence to the bar's object; the copy stored below lets OnDestroy kill it as well.
    seq.SetLink(gameObject());
    _changeSequences.push_back(seq);
}

void GameProgress::SetLast() {
    // The flag is set before the event is posted, so a handler of CheckWin finds it already true.
    if (LevelGameData* level = CurrentLevel()) level->ProgressOver = true;
    EventManager::Instance().PostNameEvent(EventName::CheckWin, true);
}

// ---- Awards ------------------------------------------------------------------------------------

void GameProgress::ShowProgressCompletePanel(const ProgressAward& award) {
    LevelGameData* level = CurrentLevel();
    if (!level) return;
    const AreaData* areas = level->AreaData.get();
    bool park = false;
    // An award is held back while the area-complete panel shows, and also when the locked area is
    // complete but that panel is not up yet, unless the whole board is over.
    if (areas && areas->LockArea()) {
        if (UIManager::Instance().CheckPanelIsShow(kAreaCompletePanel))
            park = true;
        else if (areas->CheckAreaComplete(areas->GetLockAreaIndex()) && !GameTools::CheckAllOver())
            park = true;
    }
    if (!park) {
        Enqueue(award);
        return;
    }
    // Awards parked together pay together: the slot keeps the later place and percent and the sum.
    WaitShowGameProgressAwardData data;
    // With 5 coins already parked and an award of 10, the slot holds 15 at the new award's place.
    data.GetCoinCount = award.Coins + (level->WaitShowGameProgressAwardData
                                           ? level->WaitShowGameProgressAwardData->GetCoinCount
                                           : 0);
    data.ShowProgress = award.Percent;
    data.CoinScreenPosition = award.ScreenPosition;
    data.CoinWidth = award.Width;
    level->WaitShowGameProgressAwardData = data;
}

void GameProgress::OnShowGameProgressAward(const EventObject&) {
    LevelGameData* level = CurrentLevel();
    if (!level || !level->WaitShowGameProgressAwardData) return;
    const WaitShowGameProgressAwardData& parked = *level->WaitShowGameProgressAwardData;
    // The values are copied out before reset(), because parked refers into the optional that
    // reset() empties. The final false lets a released award show without waiting for the finger.
    ProgressAward award{parked.GetCoinCount, parked.ShowProgress, parked.CoinScreenPosition, parked.CoinWidth, false};
    level->WaitShowGameProgressAwardData.reset();
    Enqueue(award);
}

void GameProgress::Enqueue(const ProgressAward& award) {
    _pending.push_back(award);
    // One routine serves the queue. While it is running the new award is picked up by its loop; a
    // second routine would compete for the same entries.
    if (!_pendingRoutine || _pendingRoutine.IsDone()) _pendingRoutine = StartCoroutine(ShowPending());
}

engine::Routine GameProgress::ShowPending() {
    UIManager& ui = UIManager::Instance();
    const std::string panel = ProgressOverUIPanel::kPanelName;
    while (!_pending.empty()) {
        // One award panel at a time, each once the finger is off the screen.
        while (ui.CheckPanelIsShow(panel) || ui.IsLoading(panel) ||
               (_pending.front().WaitFinger && GameTools::HaveTouch()))
            co_await engine::Wait::NextFrame();
        // Taken off the queue by copy, since the callback below may run after the entry is gone.
        const ProgressAward award = _pending.front();
        _pending.pop_front();
        ui.ShowPanelAsync(panel, {}, true, {}, {}, [award](UIPanel* p) {
            if (auto* over = dynamic_cast<ProgressOverUIPanel*>(p))
                over->SetProgress(award.Percent, award.Coins, award.ScreenPosition, award.Width);
        });
        co_await engine::Wait::NextFrame();
    }
}

void GameProgress::OnHideGameProgressBar(const EventObject&) {
    engine::RectTransform* track = _progressBg.get();
    if (!track) return;
    const float scale = tray::CanvasScale();
    auto* parent = AsRect(track->parent());
    const float parentHalf = parent ? parent->rect().height / 2 : 0.0f;
    const float screenY = tray::ScreenOf(track).y;
    engine::Tween::Kill(track);
    // The screen height is turned into canvas units and half the parent's height is added: a
    // screen y of 1000, a scale of 0.5 and a parent 140 high give a local y of -570.
    engine::Tween::DOLocalMoveY(track, -(screenY * scale + parentHalf), kHideSeconds).SetTarget(track);
}

}  // namespace tessavel
