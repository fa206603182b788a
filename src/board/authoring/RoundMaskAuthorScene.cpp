/*
 * Builds an editable layout from a shaped-piece template and has it exported again.
 * BuildRoundMaskAuthorDemo sets up the canvas and a demo behaviour, whose routine loads the
 * template, calls BuildRoundMaskLayout and attaches the exporter to the layout's root. The layout
 * is the inverse of the export: piece positions, texture names and label names are set so that
 * RoundData::Refresh reads back the template's own values. A failed load reports through the same
 * callback that the exporter otherwise receives.
 */
#include "board/authoring/RoundMaskAuthorScene.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "board/authoring/GenerateRoundMaskData.h"
#include "board/authoring/RoundData.h"
#include "gamedata/board/templates/PieceMaskLoader.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {

// Anchors and pivot all sit in the middle, so an anchored position is an offset from the parent's
// centre. BuildRoundMaskLayout depends on this when it places the pieces.
engine::RectTransform* CentredRect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    auto* rt = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent)->transform());
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// Searching backwards from position 0 can match only at the start, which makes this a plain prefix
// test. The prefix "A1" therefore also accepts "A10".
bool Begins(const std::string& id, std::initializer_list<const char*> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&id](const char* p) { return id.rfind(p, 0) == 0; });
}

// A light colour of its own per piece.
engine::Color32 Tint(const std::string& id) {
    // An FNV-1a hash of the id, so a piece gets the same colour on every run. Each channel takes
    // different bits of the hash and lands between 150 and 239.
    uint32_t h = 2166136261u;
    for (char c : id) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return engine::Color32(static_cast<uint8_t>(150 + h % 90), static_cast<uint8_t>(150 + (h >> 8) % 90),
                           static_cast<uint8_t>(150 + (h >> 16) % 90), 255);
}

// Holds the demo's load and export.
class RoundMaskAuthorDemo : public engine::Behaviour {
public:
    int difficulty = 0;
    std::string outFolder;
    std::function<void(bool)> done;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    std::shared_ptr<std::unique_ptr<PieceMaskTableForRound>> loaded_;

    engine::Routine Run() {
        // The slot outlives the routine should it be stopped before the callback.
        loaded_ = std::make_shared<std::unique_ptr<PieceMaskTableForRound>>();
        auto slot = loaded_;
        engine::Routine load = GameTools::GetLevelDifficultyMaskForRoundConfig(
            difficulty, [slot](std::unique_ptr<PieceMaskTableForRound> t) { *slot = std::move(t); });
        co_await std::move(load);
        std::unique_ptr<PieceMaskTableForRound> table = std::move(*loaded_);
        // No exporter exists yet on this path, so the routine has to report the failure to the
        // callback itself.
        if (!table || table->empty()) {
            LogUtility::LogError("round-mask-author: no shaped template " + std::to_string(difficulty));
            if (done) done(false);
            co_return;
        }
        const int size = RoundLayoutSize(*table);
        // The container fits the layout on the screen; the template's home positions are taken in
        // its space, so its own scale does not change them.
        auto* container = CentredRect("Layout", transform(), {1024, 1024});
        // Brings the layout to 1000 units of the 1024 container: a size of 2048 gives about 0.49.
        // The lower bound of 1 avoids a division by zero when no row has a positive scale.
        const float fit = 1000.0f / float(std::max(size, 1));
        container->SetLocalScale({fit, fit, 1});
        // The id is copied so that the lambda does not hold on to this behaviour.
        const int id = difficulty;
        engine::RectTransform* root = BuildRoundMaskLayout(
            container, *table,
            [id](const PieceMaskDataForRound& t) { return RoundPieceDisplayTexture(id, t); });
        auto* exporter = root->gameObject()->AddComponent<GenerateRoundMaskData>();
        // The exporter reads the difficulty and folder only after its first frame of waiting, but
        // it may need OnFinished sooner, when the root has no width.
        exporter->LevelDifficultyType = difficulty;
        exporter->OutputFolder = outFolder;
        exporter->OnFinished = done;
    }
};

}  // namespace

// The order of the tests matters: the base prefixes win at every difficulty, and difficulty 0 is
// settled before the shared folder is considered. With id "A4_1", difficulty 2 gives
// "MaskForRound/Common1/A4_1" and difficulty 0 gives "MaskForRound/0/A4_1".
std::string RoundMaskKey(int difficulty, const std::string& id) {
    std::string folder;
    if (Begins(id, {"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3", "D1", "D2", "D3"}))
        folder = "Base";
    else if (difficulty == 0)
        folder = "0";
    else if (difficulty == 1 || difficulty == 2)
        folder = Begins(id, {"A4", "B4", "C4", "D4"}) ? "Common1" : std::to_string(difficulty);
    return "MaskForRound/" + folder + "/" + id;
}

// The first positive scale stands for the whole table, as the export writes one scale into all its
// rows. Scale 0.5 gives 2048, and rounding absorbs the float error of scales such as 0.7, which
// gives 1463.
int RoundLayoutSize(const PieceMaskTableForRound& table) {
    for (const auto& [cell, t] : table)
        if (t.Scale > 0) return static_cast<int>(std::lround(1024.0 / t.Scale));
    return 0;
}

engine::RectTransform* BuildRoundMaskLayout(engine::Transform* parent, const PieceMaskTableForRound& table,
                                            const RoundPieceTexture& texture) {
    const int size = RoundLayoutSize(table);
    auto* root = CentredRect("RoundMaskLayout", parent, {float(size), float(size)});
    // Pointers into the table avoid copying the rows; they are used only within this call.
    std::vector<const PieceMaskDataForRound*> pieces;
    for (const auto& [cell, t] : table) pieces.push_back(&t);
    // Bottom row first, then left to right. The pieces become children in this order, so the
    // hierarchy does not depend on how the table is ordered.
    std::sort(pieces.begin(), pieces.end(), [](auto* a, auto* b) {
        return a->ImagePos.y != b->ImagePos.y ? a->ImagePos.y < b->ImagePos.y : a->ImagePos.x < b->ImagePos.x;
    });
    for (const PieceMaskDataForRound* t : pieces) {
        // Measured from the layout's bottom-left corner, as the export reads it back.
        auto* rt = CentredRect(t->Id, root, {t->width, t->height});
        // Shifts from the corner to the centre, which Refresh undoes: in a layout of 2048, x 100
        // is placed at -924, and adding half the width gives 100 again.
        rt->SetAnchoredPosition({t->ImagePos.x - size * 0.5f, t->ImagePos.y - size * 0.5f});
        auto* image = rt->gameObject()->AddComponent<engine::RawImage>();
        std::shared_ptr<engine::Texture2D> shown = texture ? texture(*t) : nullptr;
        // A texture from the callback must already carry the piece's id as its name, because
        // nothing here renames it.
        if (!shown) {
            shown =
                std::make_shared<engine::Texture2D>(std::max(1, int(t->width)), std::max(1, int(t->height)));
            std::vector<engine::Color32> white(size_t(shown->width()) * size_t(shown->height()),
                                               engine::Color32(255, 255, 255, 255));
            shown->SetPixels32(white);
            shown->Apply();
            // Refresh takes the piece's Id from this name, so without it the piece would lose its
            // id and links to it would not resolve.
            shown->SetName(t->Id);
        }
        image->SetTexture(shown);
        auto* button = rt->gameObject()->AddComponent<engine::Button>();
        // The button makes no colour changes of its own, leaving the image's colour to
        // RoundData::OnClick.
        button->SetTransition(engine::Selectable::Transition::None);

        // Refresh looks the label up by exactly this name and fills in its text.
        auto* label = CentredRect("Text_Id", rt, {t->width, 40});
        auto* text = label->gameObject()->AddComponent<engine::Text>();
        text->SetFontSize(22);
        text->SetColor(engine::Color(0.15f, 0.15f, 0.2f, 1));
        text->SetRaycastTarget(false);

        auto* data = rt->gameObject()->AddComponent<RoundData>();
        // A template row may have no links, in which case the piece keeps its empty list.
        if (t->linkIds) data->LinkIds = *t->linkIds;
        data->LeftBorder = t->LeftBorder;
        data->TopBorder = t->TopBorder;
        data->RightBorder = t->RightBorder;
        data->BottomBorder = t->BottomBorder;
    }
    return root;
}

// Recolours a copy of the mask's pixels and never writes to the stored mask. The result always
// bears the piece's id as its name, with or without a mask, since the layout needs that name.
std::shared_ptr<engine::Texture2D> RoundPieceDisplayTexture(int difficulty, const PieceMaskDataForRound& t) {
    const std::string key = RoundMaskKey(difficulty, t.Id);
    auto& store = engine::AssetStore::Instance();
    std::shared_ptr<engine::Texture2D> mask =
        store.Exists(key) ? store.Load<engine::Texture2D>(key) : nullptr;
    const engine::Color32 tint = Tint(t.Id);
    std::shared_ptr<engine::Texture2D> shown;
    // An unreadable mask takes the same path as a missing one, because its pixels are needed here.
    if (mask && mask->isReadable()) {
        const int w = mask->width(), h = mask->height();
        std::vector<engine::Color32> pixels = mask->GetPixels32();
        shown = std::make_shared<engine::Texture2D>(w, h);
        // The piece's outline a little darker, so the cuts show.
        auto alpha = [&](int x, int y) {
            // Reads past the border repeat the border pixel, so a piece that reaches the texture's
            // edge gets no dark line there.
            x = std::clamp(x, 0, w - 1), y = std::clamp(y, 0, h - 1);
            // A pixel belongs to the piece only when its red is above 125: at 126 it keeps its
            // alpha, at 125 it counts as fully transparent.
            return pixels[size_t(y) * size_t(w) + size_t(x)].r > 125
                       ? pixels[size_t(y) * size_t(w) + size_t(x)].a
                       : 0;
        };
        std::vector<engine::Color32> out(pixels.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int a = alpha(x, y);
                // A visible pixel is on the edge when one of the four pixels two steps away has
                // alpha below 128, which draws a line about two pixels wide inside the shape.
                const bool edge = a > 0 && std::min({alpha(x - 2, y), alpha(x + 2, y), alpha(x, y - 2),
                                                     alpha(x, y + 2)}) < 128;
                // Edge pixels keep 55% of the tint, so a channel of 200 becomes 110. Alpha is left
                // alone.
                const float k = edge ? 0.55f : 1.0f;
                out[size_t(y) * size_t(w) + size_t(x)] = engine::Color32(
                    uint8_t(tint.r * k), uint8_t(tint.g * k), uint8_t(tint.b * k), uint8_t(a));
            }
        shown->SetPixels32(out);
        shown->Apply();
    } else {
        LogUtility::LogWarning("round-mask-author: no mask " + key);
        // At least one pixel each way, so a piece narrower than one unit still gets a valid
        // texture.
        shown = std::make_shared<engine::Texture2D>(std::max(1, int(t.width)), std::max(1, int(t.height)));
        shown->SetPixels32(
            std::vector<engine::Color32>(size_t(shown->width()) * size_t(shown->height()), tint));
        shown->Apply();
    }
    // Released only now, after the pixels have been copied out; an unreadable mask was loaded too
    // and is released here as well.
    if (mask) store.Release(mask);
    shown->SetName(t.Id);
    return shown;
}

void BuildRoundMaskAuthorDemo(int difficulty, std::string outFolder, std::function<void(bool written)> done) {
    engine::GameObject* canvasObj =
        engine::GameObject::CreateWith<engine::RectTransform>("RoundMaskAuthorCanvas");
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    // An event system already in the scene is reused, and one is made only when there is none.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* background = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>("Background", canvasObj->transform())
            ->transform());
    // Anchors on opposite corners with no size of its own make the background fill the canvas at
    // any resolution.
    background->SetAnchorMin({0, 0});
    background->SetAnchorMax({1, 1});
    background->SetSizeDelta({0, 0});
    background->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.21f, 0.25f, 1));
    auto* demo = canvasObj->AddComponent<RoundMaskAuthorDemo>();
    // The demo's Run reads these fields to load the template and set up the exporter, so they must
    // be in place before it starts.
    demo->difficulty = difficulty;
    demo->outFolder = std::move(outFolder);
    demo->done = std::move(done);
}

}  // namespace tessavel
