/*
 * Measures an authoring layout of shaped pieces and writes it as a JSON template keyed by image
 * cell. Start launches StartCalculate, which scales the root to a width of 1024 units, waits a
 * frame, lets Measure build the table, writes it, waits again and puts the scale back to 1.
 * Measure checks the layout as it goes, and its first failure stops the export with no file
 * touched. Each way through the routine ends in Finish, which sets the result flags and calls
 * OnFinished.
 */
#include "board/authoring/GenerateRoundMaskData.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/authoring/RoundData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/LogUtility.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"

namespace tessavel {

namespace {

// Shortest text that reads back as the same float, always with a point: the loader reads the
// invariant culture whatever the author's locale.
std::string Number(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

// Joins x and y with an underscore and drops z: 12.5 and -3 give "12.5_-3".
std::string FloatPair(engine::Vector3 p) {
    return Number(p.x) + "_" + Number(p.y);
}

// Floors rather than truncates, so cells stay even across zero: -0.5 falls in cell -1, not 0.
std::string ImageCell(engine::Vector2 pos) {
    return std::to_string(static_cast<long long>(std::floor(pos.x))) + "_" +
           std::to_string(static_cast<long long>(std::floor(pos.y)));
}

}  // namespace

void GenerateRoundMaskData::Awake() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    _parentRectTransform = dynamic_cast<engine::RectTransform*>(transform()->parent());
}

void GenerateRoundMaskData::Start() {
    StartCoroutine(StartCalculate());
}

std::string GenerateRoundMaskData::OutputPath() const {
    const std::string relative = FileConfig::GetAssetBundleRoundMaskConfigPath(LevelDifficultyType);
    return OutputFolder.empty() ? relative : (std::filesystem::path(OutputFolder) / relative).string();
}

bool GenerateRoundMaskData::Measure(engine::Transform& root, float scale, Table& table, std::string& error) {
    table.clear();
    std::vector<RoundData*> pieces = root.gameObject()->GetComponentsInChildren<RoundData>();
    // All pieces are refreshed and indexed before any row is built, because a link may name a
    // piece that comes later in the list and Refresh can still change an Id.
    std::unordered_map<std::string, RoundData*> byId;
    for (RoundData* piece : pieces) {
        piece->Refresh();
        if (!byId.emplace(piece->Id, piece).second) {
            error = "two pieces are named " + piece->Id;
            return false;
        }
    }
    // Home positions are taken in the parent's space, so they include the root's own scale. A root
    // without a parent gives world positions.
    engine::Transform* space = root.parent();
    auto home = [space](RoundData* piece) {
        const engine::Vector3 world = piece->transform()->position();
        return space ? space->InverseTransformPoint(world) : world;
    };
    for (RoundData* piece : pieces) {
        PieceMaskDataForRoundForSerializable row;
        row.Id = piece->Id;
        row.ImagePos = ImageCell(piece->Pos);
        row.linkIds = piece->LinkIds;
        row.Pos = FloatPair(home(piece));
        for (const std::string& link : piece->LinkIds) {
            auto it = byId.find(link);
            if (it == byId.end()) {
                error = "piece " + piece->Id + " links to " + link + ", which is no piece of the layout";
                return false;
            }
            row.LinkPoses.push_back(FloatPair(home(it->second)));
            row.LinkImagePoses.push_back(ImageCell(it->second->Pos));
        }
        row.LeftBorder = piece->LeftBorder;
        row.TopBorder = piece->TopBorder;
        row.RightBorder = piece->RightBorder;
        row.BottomBorder = piece->BottomBorder;
        row.Scale = scale;
        row.width = piece->GetWidth();
        row.height = piece->GetHeight();
        // The key is copied first because the row is moved into the table, while the error text
        // below still needs the cell.
        const std::string cell = row.ImagePos;
        if (auto [at, added] = table.emplace(cell, std::move(row)); !added) {
            error = "pieces " + at->second.Id + " and " + piece->Id + " are both on image cell " + cell;
            return false;
        }
    }
    return true;
}

engine::Routine GenerateRoundMaskData::StartCalculate() {
    const float width = _rectTransform ? _rectTransform->rect().width : 0.0f;
    // Written as a negation so that a NaN width is refused along with zero and negative ones.
    if (!(width > 0)) {
        _error = "the layout's root has no width";
        LogUtility::LogError("RoundMask export: " + _error);
        Finish(false);
        co_return;
    }
    // A layout 2048 wide gets scale 0.5. The scale must be on the root before Measure runs, since
    // the home positions pass through it.
    const float scale = 1024.0f / width;
    transform()->SetLocalScale({scale, scale, scale});
    co_await engine::Wait::NextFrame();

    Table table;
    bool written = false;
    if (!Measure(*transform(), scale, table, _error)) {
        LogUtility::LogError("RoundMask export stopped: " + _error);
    } else {
        const std::string path = OutputPath();
        // The error code keeps a folder failure from throwing out of the routine; the result of
        // the write decides the outcome.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        // The write replaces the older file in one step, so a failed write leaves it as it was.
        written = FileUtility::SerializeJsonToFileInMain(table, path);
        if (written) {
            LogUtility::Log("导出");
            LogUtility::Log(path);
            LogUtility::Log("结束");
        } else {
            _error = "cannot write " + path;
            LogUtility::LogError("RoundMask export: " + _error);
        }
    }
    co_await engine::Wait::NextFrame();
    // The scale is restored on failure too, and before Finish, so the callback finds the layout at
    // its normal size.
    transform()->SetLocalScale({1, 1, 1});
    Finish(written);
}

void GenerateRoundMaskData::Finish(bool written) {
    // The flags are set first so the callback can already read them. Moving the callback into a
    // local lets it assign OnFinished without destroying the function that is running.
    _finished = true;
    _written = written;
    if (auto callback = std::move(OnFinished)) callback(written);
}

}  // namespace tessavel
