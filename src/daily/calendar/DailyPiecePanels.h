#pragma once
// The month picture's two panels. `DailyGetDailyPieceUIPanel` plays a newly earned piece landing
// on the picture (the month's progress opens it after paying a mark); the fourth piece plays a
// longer finale and the panel closes by itself. `DailyShowPieceUIPanel` shows the picture with the
// pieces earned so far (the calendar's picture button). Both are sent their record with
// "DailyGetDailyPieceData" once created, grant nothing, and run the opener's close callback when
// they are destroyed.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "level/finish/LevelPictureSlot.h"

namespace tessavel {

class CircleOutline;

// "DailyGetDailyPieceData": the month picture and its pieces. The piece panel reads `PieceCount`
// as the pieces earned with the new one (1 to 4), the show panel as the last mark reached (0 to 3,
// -1 for none) and reads the month from `Year` and `Month`.
struct DailyGetDailyPieceData {
    int LevelId = 0;
    int PieceCount = 0;
    int Year = 0;
    int Month = 0;
};

// What both panels show: the title, the dimmed background, the picture with its covers, the tip.
struct DailyPiecePictureViews {
    engine::RectTransform* tittleRoot = nullptr;
    engine::CanvasGroup* titleCanvasGroup = nullptr;
    engine::CanvasGroup* bgCanvasGroup = nullptr;
    engine::RectTransform* iconRoot = nullptr;
    engine::CanvasGroup* iconRootCanvasGroup = nullptr;
    engine::RawImage* iconImage = nullptr;
    engine::CanvasGroup* bgDarkCanvasGroup = nullptr;
    std::vector<engine::RectTransform*> masks;
    engine::CanvasGroup* tipCanvasGroup = nullptr;
};

// The base of both: the record, the picture and its texture, the entrance and the close rule.
class DailyPiecePanelBase : public UIPanel {
public:
    static constexpr const char* kPieceSound = "SoundCommon/FinishGetCoin";
    static constexpr const char* kActive = "active";

    const DailyGetDailyPieceData& record() const { return _dailyGetDailyPieceData; }
    bool canClose() const { return _canClose; }
    bool pictureShown() const { return _picture.shown(); }
    const DailyPiecePictureViews& pictureViews() const { return _p; }
    // The back key, a tap on the background or the close button: closes only once allowed.
    void TryClose();

    void PlayEntranceAnimation(bool over);
    void UpdateImage(bool withFade);
    void DestroyTexture();
    void ClosePanel();
    virtual void CloseWithAnim() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { TryClose(); }
    virtual void OnPieceData(const DailyGetDailyPieceData& data) = 0;
    void OnTextureLoadSuccess(const EventObject& data);
    void OnData(const DailyGetDailyPieceData& data) { OnPieceData(data); }

    DailyPiecePictureViews _p;
    DailyGetDailyPieceData _dailyGetDailyPieceData;
    bool _canClose = false;
    LevelPictureSlot _picture;
};

struct DailyGetPieceViews {
    DailyPiecePictureViews picture;
    engine::Button* bgBtn = nullptr;
    std::vector<engine::RectTransform*> positions;
    engine::SkeletonGraphic* pieceSkeletonGraphic = nullptr;
    engine::RectTransform* pieceParticle = nullptr;
    engine::SkeletonGraphic* labelSkeletonGraphic = nullptr;
    engine::RectMask2D* labelRectMask2d = nullptr;
    CircleOutline* labelOutLine = nullptr;
    engine::SkeletonGraphic* heardSkeletonGraphic = nullptr;
    engine::RectTransform* heardParticle = nullptr;
    engine::SkeletonGraphic* borderSkeletonGraphic = nullptr;
    engine::Text* tipText = nullptr;  // the pieces earned of the picture's
};

class DailyGetDailyPieceUIPanel : public DailyPiecePanelBase {
public:
    static constexpr const char* kPanelName = "DailyGetDailyPieceUIPanel";
    static constexpr float kPieceAt = 0.8f, kSoundAt = 1.0f, kCanCloseAt = 1.3f;
    static constexpr float kLabelAt = 1.8f, kHeartAt = 2.0f, kHeartParticleAt = 3.0f, kBorderAt = 3.5f,
                           kFadeAt = 4.5f;

    void Assign(const DailyGetPieceViews& v) {
        _v = v;
        _p = v.picture;
    }
    const DailyGetPieceViews& views() const { return _v; }
    // The finale is playing (the fourth piece): the player cannot close the panel.
    bool finale() const { return _finale; }
    void PlayLabelAnim(std::function<void()> callback);
    void CloseWithAnim() override;

protected:
    void Start() override;
    void OnPieceData(const DailyGetDailyPieceData& data) override;

private:
    void Finale();

    DailyGetPieceViews _v;
    float _labelPadding = 0;
    bool _finale = false;
    bool _closing = false;
};

struct DailyShowPieceViews {
    DailyPiecePictureViews picture;
    engine::Button* closeBtn = nullptr;
    engine::Text* tipText = nullptr;
};

class DailyShowPieceUIPanel : public DailyPiecePanelBase {
public:
    static constexpr const char* kPanelName = "DailyShowPieceUIPanel";
    static constexpr int kTipKey = 2040041;
    static constexpr float kCanCloseAt = 0.8f;
    static constexpr float kAllPiecesRaise = 150;

    void Assign(const DailyShowPieceViews& v) {
        _v = v;
        _p = v.picture;
    }
    const DailyShowPieceViews& views() const { return _v; }
    void CloseWithAnim() override;

protected:
    void Start() override;
    void OnPieceData(const DailyGetDailyPieceData& data) override;

private:
    DailyShowPieceViews _v;
    bool _closing = false;
};

}  // namespace tessavel
