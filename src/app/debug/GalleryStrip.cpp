#include "app/debug/GalleryStrip.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "daily/calendar/CalendarRules.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/RectNodes.h"
#include "level/launch/GameManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

constexpr engine::Color kGalleryCellColor{0.80f, 0.76f, 0.68f, 1.0f};
constexpr engine::Color kGalleryCardColor{0.98f, 0.96f, 0.90f, 0.85f};
// The developer builds' gallery strip on the home, until the picture lists come: nine cells a row.
constexpr int kGalleryColumns = 9;
constexpr float kGalleryCell = 100, kGalleryGap = 8;
// How often a cell without its small picture asks the picture cache again, in seconds.
constexpr float kGalleryRetry = 0.5f;

// The home's gallery strip: a cell per picture of the gallery table, named "Gallery_<id>", its
// small picture once the cache has it; a tap starts the picture through the game manager.
class GalleryCells final : public engine::Behaviour {
public:
    engine::RectTransform* grid = nullptr;

protected:
    void Start() override {
        const OtherLevelDataMgr* gallery = GameDataManager::Instance().otherLevelDataMgr();
        if (!gallery || !grid) return;
        // The month pictures share the gallery table but are the calendar's rewards, not the strip's.
        std::vector<int> ids = gallery->TableLevelIds();
        std::erase_if(ids, calendar::IsMonthPictureId);
        const int rows = (int(ids.size()) + kGalleryColumns - 1) / kGalleryColumns;
        const float step = kGalleryCell + kGalleryGap;
        for (size_t i = 0; i < ids.size(); ++i) {
            const int column = int(i) % kGalleryColumns, row = int(i) / kGalleryColumns;
            const engine::Vector2 at{(column - (kGalleryColumns - 1) / 2.0f) * step, ((rows - 1) / 2.0f - row) * step};
            const std::string name = "Gallery_" + std::to_string(ids[i]);
            engine::RectTransform* cell = RectNode(name.c_str(), grid, {kGalleryCell, kGalleryCell}, at);
            auto* image = cell->gameObject()->AddComponent<engine::Image>();
            image->SetColor(kGalleryCellColor);
            auto* picture = StretchedRectNode("Picture", cell)->gameObject()->AddComponent<engine::RawImage>();
            picture->SetRaycastTarget(false);
            // Shown once the cache has the small picture.
            picture->SetEnabled(false);
            auto* button = cell->gameObject()->AddComponent<engine::Button>();
            button->SetTargetGraphic(image);
            const int id = ids[i];
            button->onClick().AddListener([id] {
                if (const LevelInfoOtherData* row = GameDataManager::Instance().otherLevelDataMgr()->GetLevelData(id))
                    GameManager::Instance().ClickLevel(*row, true, false, {});
            });
            cells_.push_back({id, picture, nullptr});
        }
        Refresh();
    }
    void Update() override {
        retry_ -= engine::Time::deltaTime();
        if (retry_ <= 0) Refresh();
    }
    // The picture cache may be emptied under the cells (the home does on its pieces' return): a
    // cell whose picture has gone shows none until the cache has it again.
    void LateUpdate() override {
        for (Cell& cell : cells_)
            if (!cell.texture && cell.picture->enabled()) {
                cell.picture->SetTexture(nullptr);
                cell.picture->SetEnabled(false);
            }
    }
    void OnDestroy() override {
        for (Cell& cell : cells_)
            if (cell.texture) TextureLoadManager::Instance().UnloadTexture(cell.texture, false);
        cells_.clear();
    }

private:
    struct Cell {
        int id = 0;
        engine::RawImage* picture = nullptr;
        engine::Ref<engine::Texture2D> texture;
    };
    void Refresh() {
        retry_ = kGalleryRetry;
        for (Cell& cell : cells_) {
            if (cell.texture) continue;
            cell.texture = TextureLoadManager::Instance().LoadCommonTexture(cell.id, true);
            if (!cell.texture) continue;
            cell.picture->SetTexture(
                std::shared_ptr<const engine::ITexture>(cell.texture.get(), [](const engine::ITexture*) {}));
            cell.picture->SetEnabled(true);
        }
    }
    std::vector<Cell> cells_;
    float retry_ = 0;
};

}  // namespace

void AddGalleryStrip(engine::GameObject* home) {
    // Part of the home view, so it goes with it while the decoration module is open.
    engine::Transform* view = home->transform()->Find("HomeView");
    auto* card = engine::GameObject::CreateWith<engine::RectTransform>("Card", view ? view : home->transform());
    auto* rect = static_cast<engine::RectTransform*>(card->transform());
    rect->SetSizeDelta({980, 360});
    rect->SetAnchoredPosition({0, 160});
    card->AddComponent<engine::Image>()->SetColor(kGalleryCardColor);
    card->AddComponent<GalleryCells>()->grid = rect;
    // Under the right column of feature buttons, whose lower buttons it would hide and take the taps
    // of; the left column's keep drawing under it as before.
    if (engine::Transform* icons = view ? view->Find("FeatureIcons") : nullptr)
        card->transform()->SetSiblingIndex(icons->GetSiblingIndex());
    // Under the transition's clouds.
    if (engine::Transform* change = home->transform()->Find("HelpGameChange"); change && !view)
        card->transform()->SetSiblingIndex(change->GetSiblingIndex());
}

}  // namespace tessavel
