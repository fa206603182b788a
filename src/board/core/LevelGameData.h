#pragma once
// The one model of the level being played. Every board object (pieces, their states, the placing
// rules, the tray, the board view, the in-level screens) reads and changes the instance that the
// level session owns while a level is open (lent to GameDataManager::CurrLevelGameData). It owns its pooled tables and
// lists, the textures and material it holds and its delayed tasks; pieces and trays are scene
// objects held by weak handle. Board objects hold it through a LevelHandle, which reads null once
// ExitGame has run. Main thread only; saves work on a copy of the board record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/core/AreaData.h"
#include "board/core/BoardTypes.h"
#include "board/core/CompleteCount.h"
#include "board/core/LevelHandle.h"
#include "board/core/OrderedMap.h"
#include "board/core/Piece.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/Texture2DArray.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/DifficultyTables.h"
#include "gamedata/game/LevelInPlay.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

// The progress award waiting to be shown.
struct WaitShowGameProgressAwardData {
    int GetCoinCount = 0;
    float ShowProgress = 0.0f;  // the milestone's percent
    engine::Vector2 CoinScreenPosition;
    float CoinWidth = 0.0f;
};

// What the loading screen hands over to make the model of a level.
struct LevelSetup {
    int ID = 0;
    std::shared_ptr<const LevelInfoBaseData> Info;
    ActivityLevelType Type = ActivityLevelType::Normal;
    LevelDifficultyType Difficulty = LevelDifficultyType::Six;
    // The templates of the board record's kind, from the loader.
    std::unique_ptr<PieceMaskTable> Templates;
    std::unique_ptr<PieceMaskTableForRound> TemplatesForRound;
    std::unique_ptr<LevelGameSaveData> Record;
};

class LevelGameData final : public ILevelInPlay {
public:
    // Initial capacities asked of the pools (capacities, not limits).
    static constexpr int GridCapacity = 512;
    static constexpr int ShapedCapacity = 128;
    static constexpr int TileCapacity = 32;
    static constexpr int BlockBoxCapacity = 16;
    static constexpr int RingCapacity = 8;
    static constexpr const char* PiecePoolName = "InGameViewPiecePool";

    template <class V>
    using CellMap = OrderedMapCache::Map<engine::Vector2, V>;
    template <class T>
    using List = ListCache::List<T>;

    int ID = 0;
    // The level's info row; a main-path level's row carries more. Cleared at exit.
    std::shared_ptr<const tessavel::LevelInfoBaseData> LevelInfoBaseData;
    tessavel::LevelDifficultyData LevelDifficultyData;
    tessavel::ActivityLevelType ActivityLevelType = tessavel::ActivityLevelType::Normal;
    tessavel::TukuaiDifficultyData TukuaiDifficultyData;
    tessavel::RingDifficultyData RingDifficultyData;
    int ActivityLevelIndex = 0;
    int AddPieceCount = 0;
    // The difficulty's templates: grid by home cell (null on shaped levels), shaped by image cell
    // (null on grid levels).
    std::unique_ptr<PieceMaskTable> LevelDifficultyMaskData;
    std::unique_ptr<PieceMaskTableForRound> LevelDifficultyMaskDataForRound;
    std::unique_ptr<tessavel::LevelGameSaveData> LevelGameSaveData;
    CellMap<engine::Ref<Piece>> PieceTable;
    CellMap<engine::Ref<PieceForRound>> PieceTableForRound;
    // Tiles and rings, keyed by (i, i) for index i.
    CellMap<engine::Ref<TukuaiPiece>> TukuaiPieceTable;
    CellMap<engine::Ref<RingPiece>> RingPieceTable;
    List<PieceMaskData> AllInBoxPieceData;
    List<PieceMaskDataForRound> AllInBoxPieceDataForRound;
    List<PieceMaskData> CurrInBoxPieceData;
    List<PieceMaskDataForRound> CurrInBoxPieceDataForRound;
    std::unique_ptr<tessavel::AreaData> AreaData;
    engine::Ref<engine::Texture2D> GameTexture;
    // The builder's fitted copy of the picture, which GameTexture then names; freed at ExitGame.
    std::unique_ptr<engine::Texture2D> FittedGameTexture;
    std::shared_ptr<PieceMaterial> PieceMat;
    std::unique_ptr<engine::Texture2D> PieceTexture;
    DictionaryCache::Map<std::string, std::unique_ptr<engine::Texture2D>> PieceTextureMap;
    engine::Vector2 PictureSize;
    engine::Vector2 PieceSize;
    bool IsPlayAnim = false;
    bool CurrLevelGameOver = false;
    bool CanRecordTime = false;
    engine::Vector2 CurrPiecePos;
    engine::Ref<engine::RectTransform> GameCenter;
    engine::Ref<engine::RectTransform> GameViewTransform;
    engine::Ref<engine::RectTransform> PieceMinY;
    engine::Ref<engine::RectTransform> PieceMaxY;
    engine::Ref<engine::RectTransform> ScaleRoot;
    engine::Ref<engine::RectTransform> LayerUp;
    engine::Ref<engine::RectTransform> ScaleTarget;
    engine::Ref<tessavel::TouchZoom> TouchZoom;
    engine::Ref<tessavel::PieceBox> PieceBox;
    engine::Ref<BlockBox> blockBox;
    engine::Ref<tessavel::PieceBoxForRound> PieceBoxForRound;
    int WaitLoadBigTextureId = -1;
    bool ProgressOver = false;
    bool CanAutoHint = false;
    std::optional<tessavel::WaitShowGameProgressAwardData> WaitShowGameProgressAwardData;
    bool CanRecordUnCompletePieceList = false;
    // The cells of each group laid down without a fit, at most 10 lists.
    List<List<engine::Vector2>> RecordUnCompletePieceList;
    List<List<engine::Ref<Piece>>> BlockBoxList;
    List<engine::Ref<engine::RectTransform>> BlockShowItemRootlist;
    List<engine::Ref<engine::RectTransform>> BlockShowItemRootParentlist;
    engine::Ref<engine::RectTransform> BlockBoxPoolRoot;
    List<engine::Ref<Piece>> BlockPreCompelteList;
    OrderedMapCache::Map<int, List<engine::Ref<Piece>>> BlockShowMap;
    CellMap<engine::Ref<Piece>> BlockPieceTable;
    int ClickTukuaiIndex = -1;
    OrderedMapCache::Map<int, engine::Ref<TukuaiBgItem>> TukuaiBgMap;
    engine::Ref<Piece> PutPiece;
    engine::Ref<Piece> PutBackBorderPiece;
    engine::Ref<PieceForRound> PutPieceForRound;
    engine::Ref<TukuaiPiece> ScaleTukuaiPiece;
    bool GameEnd = false;
    // The pieces now locked home; kept by the Complete states only.
    CompleteCount CompletePieces;
    // Reserved: nothing sets or reads them.
    bool NeedShowAreaComplete = false;
    bool NeedShowForceUnlockArea = false;

    // Takes the pooled collections; WaitLoadBigTextureId and ClickTukuaiIndex start at -1.
    LevelGameData();
    // Invalidates its handles; what ExitGame did not give back is simply freed.
    ~LevelGameData() override;
    LevelGameData(const LevelGameData&) = delete;
    LevelGameData& operator=(const LevelGameData&) = delete;

    // The model of a level about to be built, with its area data (not yet the level in play).
    // Null, with the reason in `error` (logged), when the difficulty has no row or the templates
    // do not cover its grid (a failed template load hands over an empty table): the loading screen
    // reports the failure instead of building a board without pieces. What was handed over goes
    // back to its pools.
    static std::unique_ptr<LevelGameData> Create(LevelSetup setup, std::string& error);

    // A board object's hold on the model; reads null after ExitGame.
    LevelHandle Handle() const { return LevelHandle(self_); }
    bool exited() const { return *self_ == nullptr; }

    // Makes the area data over this level (none: no areas until they are set).
    void MakeAreaData();

    // Whether the board record says shaped pieces.
    bool IsRound() const;

    // The unit-array asset of shader mode, released with the piece resources.
    using UnitArray = engine::AssetHandle<engine::Texture2DArray>;
    const UnitArray& UnitArrayHandle() const { return unitArrayHandle_; }
    void SetUnitArrayHandle(UnitArray handle) { unitArrayHandle_ = std::move(handle); }

    // Stores the tray's area type; with reCalculate refilters and sorts the shown list and tells
    // the trays on the next frame ("ReloadPieceBox" with withAnim).
    void SetPieceAreaType(PieceAreaType pieceAreaType, bool reCalculate, bool guide, bool withAnim);
    PieceAreaType pieceAreaType() const { return pieceAreaType_; }
    // The tray filter: refills dataList from AllInBoxPieceData, in its order, each entry once.
    void ReCalculateCurrInBoxPieceData(std::vector<PieceMaskData>& dataList, PieceAreaType areaType,
                                       PieceBorderType borderType) const;
    void ReCalculateCurrInBoxPieceForRoundData(std::vector<PieceMaskDataForRound>& dataList,
                                               PieceAreaType areaType, PieceBorderType borderType) const;

    // True when the picture is (now) loaded; false while it is not available.
    bool PreEnterGame();
    // Returns the per-level tables, lists and board objects and releases the piece resources;
    // cancels the model's delayed tasks. A second run finds everything empty.
    void PreClearExitGame();
    void ReleasePieceResources();
    // Full teardown: PreClearExitGame plus the board record, the picture and the scene
    // references. Handles read null afterwards; the instance is not reused.
    void ExitGame();

    // Some piece record already has a tray rank.
    bool HaveAlreadySorPieces() const;

    // One more placement in the current streak.
    void AddCombo();
    // Ends the current streak; onlyResetData at the level's final save.
    void ResetCombo(bool onlyResetData);

    // Sets the picture size and the cell size (the picture divided by the column and row counts);
    // false, leaving both unchanged, when the difficulty row has no columns or rows.
    bool SetPictureSize(engine::Vector2 pictureSize);

    // ILevelInPlay.
    int LevelId() const override { return ID; }
    tessavel::LevelGameSaveData* SaveData() const override { return LevelGameSaveData.get(); }
    void SavePiecePositions() override;
    bool IsOver() const override { return CurrLevelGameOver; }

    // The owner under which the model's delayed tasks are queued: PreClearExitGame and ExitGame
    // cancel them. Later board steps queue their timed work under it too, capturing Handle()
    // rather than the model, for a model dropped without ExitGame.
    const void* taskOwner() const { return this; }

private:
    void ReturnBoardObjects();
    void ReturnTables();

    std::shared_ptr<LevelGameData*> self_;
    PieceAreaType pieceAreaType_ = PieceAreaType::All;
    UnitArray unitArrayHandle_;
};

// The level in play (the level session's, as lent to GameDataManager::CurrLevelGameData), or null.
LevelGameData* CurrentLevelGameData();

}  // namespace tessavel
