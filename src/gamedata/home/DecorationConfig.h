#pragma once
// The decoration story's tables: one row per decoration a player can buy with stars
// ("Config/Decoration/DecorationTask"), one row per chapter ("Config/Decoration/DecorationChapter")
// and the main-path level range of each chapter ("Config/Decoration/DecorationLevel"), with the
// indexes derived from them. A chapter has two numbers: its chapter id (1..59, the order the player
// meets it) and its developer scene id, which names its scene bundle and is the thousands part of
// every decoration id of the chapter. Main thread only; parsing runs on the worker thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Singleton.h"
#include "base/rewards/RewardConfig.h"
#include "base/nrbf/Nrbf.h"

namespace tessavel {

enum class HelpGameDecorateType : std::int32_t {
    None = 0,
    Normal = 1,
    RoleCloth = 2,
    Besom = 3,
    Talk = 4,
    Normal2 = 5
};

struct DecorationChapterVo {
    std::int32_t Id = 0;
    std::int32_t SceneId = 0;
    std::int32_t TextBefore = 0;
    std::int32_t TextAfter = 0;
    std::string Reward;
    std::string CharacterImage;
    std::string CharacterName;
    std::string Dialog;
    std::string EndCharacterImage;
    std::string EndCharacterName;
    std::string EndDialog;
    std::string MidRewardIndex;
    std::string MidReward;

    static constexpr auto NrbfLayout() {
        using V = DecorationChapterVo;
        return nrbf::Class<V>(
            "DecorationChapterVo", nrbf::Member("Id", &V::Id), nrbf::Member("SceneId", &V::SceneId),
            nrbf::Member("TextBefore", &V::TextBefore), nrbf::Member("TextAfter", &V::TextAfter),
            nrbf::Member("Reward", &V::Reward), nrbf::Member("CharacterImage", &V::CharacterImage),
            nrbf::Member("CharacterName", &V::CharacterName), nrbf::Member("Dialog", &V::Dialog),
            nrbf::Member("EndCharacterImage", &V::EndCharacterImage),
            nrbf::Member("EndCharacterName", &V::EndCharacterName), nrbf::Member("EndDialog", &V::EndDialog),
            nrbf::Member("MidRewardIndex", &V::MidRewardIndex), nrbf::Member("MidReward", &V::MidReward));
    }
};

struct DecorationTaskVo {
    std::int32_t DecorateId = 0;
    std::int32_t DecoorateType = 0;
    std::string Precedence;
    std::string Icon;
    std::int32_t CostStarNumber = 0;
    std::string TalkId;
    std::string Dialog;
    std::string SceneSoundBefore;
    std::string IsLoopBefore;
    std::string SoundBeginTImeBefore;
    std::string SoundLoopTImeBefore;
    std::string SceneSoundAfter;
    std::string IsLoopAfter;
    std::string SoundBeginTImeAfter;
    std::string SoundLoopTImeAfter;
    std::string SoundAppear;
    std::string SoundAppear2;
    std::string SoundAppear2Delay;

    static constexpr auto NrbfLayout() {
        using V = DecorationTaskVo;
        return nrbf::Class<V>(
            "DecorationTaskVo", nrbf::Member("DecorateId", &V::DecorateId),
            nrbf::Member("DecoorateType", &V::DecoorateType), nrbf::Member("Precedence", &V::Precedence),
            nrbf::Member("Icon", &V::Icon), nrbf::Member("CostStarNumber", &V::CostStarNumber),
            nrbf::Member("TalkId", &V::TalkId), nrbf::Member("Dialog", &V::Dialog),
            nrbf::Member("SceneSoundBefore", &V::SceneSoundBefore),
            nrbf::Member("IsLoopBefore", &V::IsLoopBefore),
            nrbf::Member("SoundBeginTImeBefore", &V::SoundBeginTImeBefore),
            nrbf::Member("SoundLoopTImeBefore", &V::SoundLoopTImeBefore),
            nrbf::Member("SceneSoundAfter", &V::SceneSoundAfter),
            nrbf::Member("IsLoopAfter", &V::IsLoopAfter),
            nrbf::Member("SoundBeginTImeAfter", &V::SoundBeginTImeAfter),
            nrbf::Member("SoundLoopTImeAfter", &V::SoundLoopTImeAfter),
            nrbf::Member("SoundAppear", &V::SoundAppear), nrbf::Member("SoundAppear2", &V::SoundAppear2),
            nrbf::Member("SoundAppear2Delay", &V::SoundAppear2Delay));
    }
};

// First and last main-path level numbers (1-based) of a chapter.
struct LevelDecorationData {
    std::int32_t StartLevel = 0;
    std::int32_t EndLevel = 0;
    bool operator==(const LevelDecorationData&) const = default;
    static constexpr auto NrbfLayout() {
        using D = LevelDecorationData;
        return nrbf::Struct<D>("LevelDecorationData", nrbf::Member("StartLevel", &D::StartLevel),
                               nrbf::Member("EndLevel", &D::EndLevel));
    }
};

// The buyable decorations (types 0..3) of one developer scene, in task-table order.
class HelpGameDecorationConfig {
public:
    explicit HelpGameDecorationConfig(int sceneId) : sceneId(sceneId) {}
    // Appends the row unless the list holds it already.
    void AddDecorationConfigVo(const DecorationTaskVo* vo);

    int sceneId = 0;
    std::vector<const DecorationTaskVo*> helpGameDecorationVoList;
};

class DecorationTaskCFG : public Singleton<DecorationTaskCFG> {
public:
    static constexpr const char* TableKey = "Config/Decoration/DecorationTask";
    // A table that cannot be loaded or parsed leaves the table empty (logged) and still calls back.
    void LoadConfig(std::function<void()> callback);
    const DecorationTaskVo* GetVo(int decorateId) const;
    static const DecorationTaskVo* getVo(int decorateId) { return Instance().GetVo(decorateId); }
    // Rows in table order.
    const std::vector<const DecorationTaskVo*>& GetItems() const;
    static const std::vector<const DecorationTaskVo*>& items() { return Instance().GetItems(); }
    void ResetForTests();

private:
    friend class Singleton<DecorationTaskCFG>;
    DecorationTaskCFG() = default;
    // Rows live as long as the process, so the pointers handed out stay valid.
    std::unordered_map<int, std::unique_ptr<DecorationTaskVo>> _items;
    std::vector<const DecorationTaskVo*> _ordered;
};

class DecorationChapterCFG : public Singleton<DecorationChapterCFG> {
public:
    static constexpr const char* TableKey = "Config/Decoration/DecorationChapter";
    void LoadConfig(std::function<void()> callback);
    const DecorationChapterVo* GetVo(int chapterId) const;
    static const DecorationChapterVo* getVo(int chapterId) { return Instance().GetVo(chapterId); }
    const std::vector<const DecorationChapterVo*>& GetItems() const;
    static const std::vector<const DecorationChapterVo*>& items() { return Instance().GetItems(); }
    void ResetForTests();

private:
    friend class Singleton<DecorationChapterCFG>;
    DecorationChapterCFG() = default;
    std::unordered_map<int, std::unique_ptr<DecorationChapterVo>> _items;
    std::vector<const DecorationChapterVo*> _ordered;
};

// The indexes derived from the tables; one instance, held by the game-data facade.
class HelpGameConfig {
public:
    static constexpr const char* LevelTableKey = "Config/Decoration/DecorationLevel";
    // Rebuilds the scene and reward indexes from the loaded rows, loads the level table, then calls back.
    void ReloadConfig(std::function<void()> callback);
    // The decorations of a chapter (by chapter id; a chapter without a row maps to developer scene 1).
    const HelpGameDecorationConfig* getScencefCfgBySceneId(int chapterId) const;
    // 1 when the chapter has no row.
    int GetDeveloperSceneIdByIndexSceneId(int chapterId) const;
    // 1 when no chapter has that scene.
    int GetIndexSceneIdByDeveloperSceneId(int developerSceneId) const;
    // {0, 0} when the chapter has no entry or the level table is not loaded.
    LevelDecorationData GetLevelDecorationData(int chapterId) const;
    // The chapter's parsed reward (by chapter id, mapped to its developer scene); null when absent.
    const RewardConfigSet* getHelpGameRewardConfigset(int chapterId) const;

    std::map<int, HelpGameDecorationConfig> helpGameSceneDecoratrionConfigDic;
    // Developer scene id to the chapter's reward.
    std::map<int, RewardConfigSet> helpGameRewardConfigsetDic;
    std::optional<std::unordered_map<int, LevelDecorationData>> helpGameLevelDecorationDataDic;
};

}  // namespace tessavel
