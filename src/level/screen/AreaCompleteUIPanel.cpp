/*
 * Shows each finished area as the level's picture cut to that area's mask, and handles the coins
 * of the progress band reached. OnEnter takes the shared mask map, lays out the areas and, unless
 * another award is waiting, pays the band; Start relies on the level handle set there, fades in
 * the tip and starts the burst. A click on the background removes the panel and leaves the
 * unlocking and the award display to delayed tasks, which hold the level by handle because they
 * run after the panel has gone. CheckProgressBand pays and shows a band in one go.
 */
#include "level/screen/AreaCompleteUIPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "board/core/LockTouchData.h"
#include "engine/render/BorrowTexture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/screen/GameProgress.h"
#include "level/screen/ProgressOverUIPanel.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace areacomplete {

namespace {

// The texture's pixel at (u, v) from the top left, in 0..1; clear outside.
engine::Color32 Sample(const engine::Texture2D& texture, float u, float v) {
    // Takes the nearest pixel without blending, reading four bytes per pixel with the first row as
    // the top.
    const std::uint8_t* pixels = texture.pixels();
    if (!pixels || u < 0 || v < 0 || u >= 1 || v >= 1) return {0, 0, 0, 0};
    // Coordinates of 1 and above are already rejected; the clamp catches a value just below 1
    // whose product rounds up to the full width.
    const int x = std::min(texture.width() - 1, int(u * float(texture.width())));
    const int y = std::min(texture.height() - 1, int(v * float(texture.height())));
    const std::uint8_t* p = pixels + (size_t(y) * size_t(texture.width()) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

// Works backwards from each output pixel: it finds the mask's pixel there, the same point in the
// mask's local space, and the picture's pixel under that point. A size or picture side of zero or
// less gives null, and LayOut then shows the whole picture.
std::shared_ptr<engine::Texture2D> CutArea(const engine::Texture2D& mask, const engine::Texture2D& picture,
                                           const Placement& placement, int pictureSide, engine::Vector2Int size) {
    if (size.x <= 0 || size.y <= 0 || pictureSide <= 0) return nullptr;
    const float w = float(mask.width()), h = float(mask.height()), S = float(pictureSide);
    // The picture's lower-left corner in the mask's local space (origin at the mask's centre).
    const float left = placement.pictureOffset.x - placement.pivot.x * S;
    // For a top-right mask of 400 x 300 and a side of 600, the picture's offset is (200, 150) and
    // its pivot (1, 1), so this corner is (-400, -450). The picture's right and top edges then
    // fall at 200 and 150, exactly on the mask's.
    const float bottom = placement.pictureOffset.y - placement.pivot.y * S;
    std::vector<engine::Color32> out(size_t(size.x) * size_t(size.y), engine::Color32{0, 0, 0, 0});
    for (int j = 0; j < size.y; ++j) {
        // The added half samples the middle of each output pixel: with 4 rows, the first v is
        // 0.125. It runs down from the top while ly runs up from the mask's centre, so for a
        // height of 300 that row lies at 112.5.
        const float v = (float(j) + 0.5f) / float(size.y);
        const float ly = h / 2 - v * h;
        for (int i = 0; i < size.x; ++i) {
            const float u = (float(i) + 0.5f) / float(size.x);
            const engine::Color32 m = Sample(mask, u, v);
            // The output starts out clear, so a pixel the mask hides needs no picture lookup.
            if (m.a == 0) continue;
            const float lx = u * w - w / 2;
            // The picture is treated as a square of side S whatever its own resolution. The height
            // above its lower edge is turned round, because Sample measures from the top.
            engine::Color32 c = Sample(picture, (lx - left) / S, 1.0f - (ly - bottom) / S);
            // The two alphas multiply, so soft mask edges stay soft: 255 with 128 gives 128. The
            // product is formed in int because it does not fit in a byte.
            c.a = std::uint8_t(int(c.a) * int(m.a) / 255);
            out[size_t(j) * size_t(size.x) + size_t(i)] = c;
        }
    }
    auto texture = std::make_shared<engine::Texture2D>(size.x, size.y);
    texture->SetPixels32(out);
    texture->Apply(false);
    return texture;
}

}  // namespace areacomplete

namespace {

// Gives null for a missing component as well as for a transform that is not a RectTransform, so
// callers test only the result.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

}  // namespace

void AreaCompleteUIPanel::OnEnter(Action onComplete, bool withAnim, const std::any& data, Action closeCallback,
                                  BoolAction boolCloseCallback) {
    // The pointer form of any_cast gives null on another type instead of throwing. The type must
    // match the shared pointer that AreaCompleteFlash passes.
    if (auto* map = std::any_cast<std::shared_ptr<AreaMaskHandles>>(&data)) _loaderAreaMaskHandleMap = *map;
    // Leaving here keeps the level handle unset, so Start finds no level and removes the panel.
    if (!_loaderAreaMaskHandleMap) {
        LogUtility::LogWarning("the area panel opened without its masks");
        return;
    }
    LevelGameData* level = CurrentLevelGameData();
    if (level) _levelGameData = level->Handle();
    if (level && level->AreaData) {
        const LevelDifficultyData& row = level->LevelDifficultyData;
        // Capped because n - 1 indexes the mask and front images in LayOut.
        _areaCount = std::min(kMaxAreas, row.AreaRow * row.AreaColumn);
        _pictureSide = areacomplete::PictureSide(row.RowCount);
        for (int n = 1; n <= _areaCount; ++n) {
            if (!level->AreaData->CheckAreaComplete(n)) continue;
            // Counts complete areas whether or not their mask has loaded; the tip's text and the
            // choice of burst both use this number.
            ++_overCount;
            const auto it = _loaderAreaMaskHandleMap->find(n);
            const engine::Texture2D* mask = it != _loaderAreaMaskHandleMap->end() ? it->second.Result().get() : nullptr;
            if (!mask) LogUtility::LogWarning("area " + std::to_string(n) + " is shown without its mask");
            LayOut(n - 1, n, mask, level->GameTexture.get());
        }
    }
    if (_tipComplete) _tipComplete->SetText(GameTools::GetFormatStr(kTipKey, _overCount), false);
    // Without an award held back for the panel's close, the band's award is due: paid now.
    if (level && level->AreaData && !level->WaitShowGameProgressAwardData) {
        // Kept so that the click handler later shows the very band that was paid, without working
        // it out again from a board that may have moved on.
        _paidBand = BandAward(*level);
        if (_paidBand) PayBand(*level, *_paidBand);
    }
    // Called last, when the areas and the tip are already filled in, and because it moves the
    // callbacks away.
    UIPanel::OnEnter(std::move(onComplete), withAnim, data, std::move(closeCallback), std::move(boolCloseCallback));
}

// Without a mask, the area counts as a square with the picture's side and its front image shows
// the whole picture. Without a placement, the mask keeps its position and the picture is centred
// on it.
void AreaCompleteUIPanel::LayOut(int index, int, const engine::Texture2D* mask, const engine::Texture2D* picture) {
    engine::RawImage* maskImage = _iconMask[size_t(index)].get();
    engine::RawImage* front = _iconFront[size_t(index)].get();
    if (!maskImage) return;
    maskImage->gameObject()->SetActive(true);
    const engine::Vector2 maskSize =
        mask ? engine::Vector2{float(mask->width()), float(mask->height())} : engine::Vector2{float(_pictureSide), float(_pictureSide)};
    const float scale = _pictureSide > 0 ? areacomplete::kPictureUnits / float(_pictureSide) : 1.0f;
    engine::RectTransform* maskRect = RectOf(maskImage);
    engine::RectTransform* rootRect = RectOf(_iconRoot.get());
    if (maskRect) {
        // The rect keeps the mask's size in pixels and is shrunk by its scale: with a side of 2040
        // the scale is 620 / 2040, about 0.304, so a mask 1000 wide shows about 304 units wide.
        maskRect->SetSizeDelta(maskSize);
        maskRect->SetLocalScale({scale, scale, scale});
    }
    const engine::Vector2 root = rootRect ? rootRect->rect().size() : engine::Vector2{};
    const std::optional<areacomplete::Placement> placement =
        level() ? areacomplete::PlacementOf(LevelDifficultyType(level()->LevelDifficultyData.ID), index, root, maskSize)
                : std::nullopt;
    if (placement && maskRect) {
        maskRect->SetPivot(placement->pivot);
        // The offset is added to the position the rect already has, so each mask image may be laid
        // out only once per panel; a second call would shift it again.
        maskRect->SetAnchoredPosition(maskRect->anchoredPosition() + placement->maskOffset);
    }
    // The mask itself stays unseen: what shows is the picture it cuts.
    maskImage->SetColor({1, 1, 1, 0});
    if (mask) maskImage->SetTexture(engine::BorrowTexture(mask));
    if (!front || !picture) return;
    const areacomplete::Placement where =
        placement.value_or(areacomplete::Placement{{0.5f, 0.5f}, {}, {}});
    std::shared_ptr<engine::Texture2D> cut;
    if (mask) {
        // The cut is made at the size it is shown, not at the mask's full resolution, which saves
        // work per pixel. At least 1 on each side keeps a tiny mask from rounding to 0, which
        // CutArea refuses.
        const engine::Vector2Int size{std::max(1, int(std::lround(maskSize.x * scale))),
                                      std::max(1, int(std::lround(maskSize.y * scale)))};
        cut = areacomplete::CutArea(*mask, *picture, where, _pictureSide, size);
    }
    if (cut) {
        // The panel holds every cut until OnDestroy, so the textures live as long as the images
        // showing them.
        _cuts.push_back(cut);
        front->SetTexture(cut);
    } else {
        front->SetTexture(engine::BorrowTexture(picture));
    }
}

// Null before OnEnter has set the handle and again once the level has gone, so callers test it
// each time.
LevelGameData* AreaCompleteUIPanel::level() const { return _levelGameData.get(); }

void AreaCompleteUIPanel::Start() {
    AddButtonClick(_bg.get(), [this] { OnBgClick(); });
    LevelGameData* current = level();
    if (!current) {
        UIManager::Instance().RemovePanel(kPanelName);
        return;
    }
    if (_iconRoot) _iconRoot->SetTexture(engine::BorrowTexture(current->GameTexture.get()));
    if (_tip) {
        _tip->SetAlpha(0);
        // The tip is set as the tween's target so that OnDestroy can stop a fade still running.
        engine::Tween::DOFade(_tip.get(), 1.0f, kTipFadeSeconds).SetTarget(_tip.get());
    }
    StartCoroutine(PlayBurst());
    UiServices::Instance().PlaySound(kSound);
}

// After the delay one of two effects plays: at high quality the burst object chosen by the number
// of finished areas, otherwise the rotating light, if there is one.
engine::Routine AreaCompleteUIPanel::PlayBurst() {
    co_await engine::Wait::Seconds(kBurstDelay);
    if (GameDataManager::Instance().QualityType == QualityType::High) {
        _burstIndex = areacomplete::BurstIndex(_overCount, _areaCount, int(mParticles.size()));
        // Switches on the chosen object and turns the others off; with an index of -1 all of them
        // go dark and nothing is scaled.
        for (size_t i = 0; i < mParticles.size(); ++i)
            if (mParticles[i]) mParticles[i]->gameObject()->SetActive(int(i) == _burstIndex);
        if (_burstIndex >= 0) {
            engine::RectTransform* burst = mParticles[size_t(_burstIndex)].get();
            const float target = UIRoot::IsLogicPad() ? 0.8f : UIRoot::IsLongScreen() ? 1.3f : 1.0f;
            burst->SetLocalScale({0.5f, 0.5f, 1});
            engine::Tween::DOScale(burst, target, kBurstSeconds).SetTarget(burst);
        }
    } else if (_rotateLight) {
        _rotateLight->gameObject()->SetActive(true);
        _rotateLight->SetLocalScale({0, 0, 1});
        engine::Tween::DOScale(_rotateLight.get(), 1.0f, kBurstSeconds).SetTarget(_rotateLight.get());
    }
}

void AreaCompleteUIPanel::OnBgClick() {
    // A second click before the panel is gone must not send the unlock events or show the award
    // twice.
    if (_closing) return;
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName);
    LevelGameData* current = level();
    // Captures nothing, so a delayed task can keep a copy after the panel has gone. The lock state
    // is sent before ForceLockArea.
    auto unlock = [] {
        LockTouchData data;
        data.ForceLockNoAnim = true;
        EventManager::Instance().FireValueEvent(EventName::UpdateLockTouchState, data);
        EventManager::Instance().PostNameEvent(EventName::ForceLockArea);
    };
    DelayTaskManager& tasks = DelayTaskManager::Instance();
    // The steps after the panel has gone hold the level by handle, never the panel.
    LevelHandle handle = current ? current->Handle() : LevelHandle();
    if (current && current->WaitShowGameProgressAwardData) {
        // With an award waiting, the unlock comes one step after the close and the award one step
        // after that. Each step checks the handle, so leaving the level in between cancels the
        // rest.
        tasks.DelayToDo(kStepDelay, [unlock, handle] {
            if (!handle) return;
            unlock();
            DelayTaskManager::Instance().DelayToDo(kStepDelay, [handle] {
                if (handle) EventManager::Instance().FireNameEvent(EventName::ShowGameProgressAward);
            });
        });
        return;
    }
    // With no award waiting, the unlock happens at once and only the band's display is delayed.
    unlock();
    // The band was paid as the panel opened; now it is shown.
    const std::optional<Band> band = _paidBand;
    // The band is captured by value because the panel's own copy goes with the panel.
    tasks.DelayToDo(kStepDelay, [handle, band] {
        if (handle && band) AreaCompleteUIPanel::ShowBand(*band);
    });
}

// Works out the band without paying it. There is none on a shaped board without a fixed total,
// when the milestones cannot be parsed or are empty, or when the count is below the first bound.
std::optional<AreaCompleteUIPanel::Band> AreaCompleteUIPanel::BandAward(LevelGameData& level) {
    std::string error;
    const bool shaped = level.IsRound();
    const std::optional<int> shapedTotal =
        shaped ? areacomplete::ShapedTotal(level.LevelDifficultyData.ID) : std::nullopt;
    if (shaped && !shapedTotal) return std::nullopt;
    const std::optional<ProgressMilestones> milestones =
        GameProgress::ParseMilestones(level.LevelDifficultyData, false, error);
    if (!milestones || milestones->count() == 0) return std::nullopt;
    const int count = GameProgress::CountProgress(level).Count;
    const std::optional<int> band = areacomplete::BandOf(milestones->PieceCount, count, shapedTotal);
    if (!band) return std::nullopt;
    // One index serves the progress and award lists as well as the piece counts, so the three must
    // run in parallel: with piece counts 10, 20 and 30, a count of 25 takes the second entry of
    // each.
    return Band{milestones->Progress[size_t(*band)], milestones->NormalAward[size_t(*band)]};
}

void AreaCompleteUIPanel::PayBand(LevelGameData& level, const Band& band) {
    // The band is paid as the finished area's panel opens, with the mark that the area is dealt
    // with (the board's next area to lock), in one payment: a kill over the panel keeps the coins,
    // and the board continued after it neither loses nor repeats them.
    Payment payment;
    payment.what = "area band";
    payment.items = {{int(ItemType::Gold), band.coins}};
    LevelHandle handle = level.Handle();
    // The level is looked up through the handle when the mark runs. If it has gone, the next area
    // is not written, but the board is still marked.
    payment.mark = [handle](PaidRecords& paid) {
        LevelGameData* current = handle.get();
        if (current && current->AreaData && current->LevelGameSaveData) {
            const int next = current->AreaData->GetUnCompleteAreaIndex();
            // A result of 0 or less leaves the saved index as it was.
            if (next > 0) current->LevelGameSaveData->PreSelctAreaIndex = next;
        }
        paid.Board();
    };
    // The award panel shows the coins arriving.
    payment.showItems = false;
    GameDataManager::Instance().Pay(std::move(payment));
}

void AreaCompleteUIPanel::ShowBand(const Band& band) {
    // Copied into plain values because the callback below runs once the panel is shown, when the
    // band passed in may no longer exist.
    const float progress = band.progress;
    const int coins = band.coins;
    UIManager::Instance().ShowPanelAsync(kProgressOverPanel, {}, true, {}, {}, [progress, coins](UIPanel* panel) {
        // If the panel is null or lacks this component, only the numbers are skipped; the event
        // still fires on the next frame.
        if (auto* over = panel ? panel->gameObject()->GetComponent<ProgressOverUIPanel>() : nullptr)
            over->SetProgress(progress, coins, {0, 0}, 0);
        DelayTaskManager::Instance().DoNextFrame(
            [] { EventManager::Instance().FireValueEvent(EventName::ProgressOverAdType, true); });
    });
}

// Pays before showing, so the coins are already handed to the payment when the award panel is
// requested. Unlike OnEnter, it does not look at WaitShowGameProgressAwardData.
void AreaCompleteUIPanel::CheckProgressBand(LevelGameData& level) {
    const std::optional<Band> band = BandAward(level);
    if (!band) return;
    PayBand(level, *band);
    ShowBand(*band);
}

// Only this panel's share of the mask map is dropped; releasing the handles is left to
// AreaCompleteFlash, which may need them for the next finished area.
void AreaCompleteUIPanel::OnDestroy() {
    if (_tip) engine::Tween::Kill(_tip.get());
    mParticles.clear();
    _cuts.clear();
    _loaderAreaMaskHandleMap.reset();
    _levelGameData.reset();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
