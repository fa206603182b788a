/*
 * Turns a level's live board into its stored text-keyed form and back, and orders the writes and
 * deletes of its file. A save is converted in the caller's call and then queued as a task that
 * carries the level's generation; when the task runs, the gate lets it write only if no delete has
 * raised that generation since. Loading goes the other way: a stored record is parsed strictly,
 * and one flaw in a key, position or preview rejects the whole board and removes its file.
 * Payments take the same conversion and the same generation check through a journal part instead
 * of a task.
 */
#include "gamedata/records/LevelBoardSave.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/const/AppConst.h"
#include "framework/LogUtility.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/TaskManager.h"
#include "base/data/CollectionCaches.h"
#include "base/data/RecordCaches.h"
#include "gamedata/records/RecordPools.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel {

// ---- Gate -------------------------------------------------------------------------------------------

uint64_t LevelSaveWriteGate::Generation(int levelId) {
    std::lock_guard guard(lock_);
    // A level not seen before gets an entry here with generation 0, so a save made before the
    // level's first delete carries 0.
    return generations_[levelId];
}

// The lock stays held while `write` runs, so a delete cannot slip in between the check and the
// write. The mutex is not recursive: `write` must not call back into the gate, or it deadlocks.
// One lock serves all levels, so a slow write of one also delays calls for the others.
bool LevelSaveWriteGate::WriteIfCurrent(int levelId, uint64_t generation, const std::function<void()>& write) {
    std::lock_guard guard(lock_);
    if (generations_[levelId] != generation) return false;
    write();
    return true;
}

void LevelSaveWriteGate::Invalidate(int levelId, const std::function<void()>& remove) {
    std::lock_guard guard(lock_);
    // Raised before `remove` runs and under the same lock. A save queued with generation 0 finds 1
    // afterwards and is refused, so it cannot bring the deleted file back.
    ++generations_[levelId];
    remove();
}

void LevelSaveWriteGate::ResetForTests() {
    std::lock_guard guard(lock_);
    // Counting starts again at 0, so a save still queued with generation 0 would count as current
    // again.
    generations_.clear();
}

// ---- Text encodings -------------------------------------------------------------------------------

namespace {

// Writes the float's text at `at` (room for 32 characters) and returns its end: a board's save
// writes thousands, so no string of its own. Whole numbers of up to five digits (every cell key)
// skip the general conversion: their shortest text is their digits.
char* WriteFloatText(char* at, float value) {
    // Negative zero is kept out of the integer path, which would write "0" and lose the sign. NaN
    // fails the first comparison and infinity the second, so the cast to int sees only values it
    // can hold.
    if (value == std::trunc(value) && std::fabs(value) < 100000.0f && !(value == 0 && std::signbit(value))) {
        auto [end, ec] = std::to_chars(at, at + 32, static_cast<int>(value));
        return ec == std::errc() ? end : at;
    }
    // Gives the shortest text that reads back to the same float: 1.5 becomes "1.5", while 100000,
    // just past the fast path, becomes "1e+05" and leaves here as "1E+05".
    auto [end, ec] = std::to_chars(at, at + 32, value);
    if (ec != std::errc()) {
        *at = '0';
        return at + 1;
    }
    // The runtime writes exponents as "E+20" / "E-05".
    char* e = static_cast<char*>(std::memchr(at, 'e', size_t(end - at)));
    // "inf" and "nan" contain no 'e' and pass unchanged. Otherwise the two characters skipped are
    // the 'e' and its sign, and a single exponent digit gets a zero in front.
    if (e) {
        *e = 'E';
        char* digits = e + 2;
        if (digits <= end && end - digits < 2) {
            std::memmove(digits + 1, digits, size_t(end - digits));
            *digits = '0';
            ++end;
        }
    }
    return end;
}

void AppendFloatText(std::string& out, float value) {
    char buffer[32];
    out.append(buffer, WriteFloatText(buffer, value));
}

// "x_y" of two floats.
void PairText(std::string& out, float x, float y) {
    // Two numbers of up to 32 characters and the underscore need 65.
    char buffer[72];
    char* end = WriteFloatText(buffer, x);
    *end++ = '_';
    end = WriteFloatText(end, y);
    // Replaces what `out` held, so a caller can pass one string again and again and reuse its
    // storage.
    out.assign(buffer, end);
}

}  // namespace

std::string LevelBoardSave::FloatToText(float value) {
    std::string text;
    AppendFloatText(text, value);
    return text;
}

// Strips the decorations from the outside in (blanks, parentheses, currency, signs), then drops
// commas and parses the rest. "(1,234.5)" sets `negative`, becomes "1,234.5", then "1234.5", and
// returns -1234.5.
std::optional<float> LevelBoardSave::ParseFloat(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = text.substr(1, text.size() - 2);
    }
    // The invariant currency sign, before or after the number.
    constexpr std::string_view currency = "\xC2\xA4";
    if (text.starts_with(currency)) text.remove_prefix(currency.size());
    if (text.ends_with(currency)) text.remove_suffix(currency.size());
    int signs = 0;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative ^= text.front() == '-';
        text.remove_prefix(1);
        ++signs;
    }
    if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
        negative ^= text.back() == '-';
        text.remove_suffix(1);
        ++signs;
    }
    // A sign may stand at one end only: "5-" gives -5, "-5-" is refused.
    if (signs > 1 || text.empty()) return std::nullopt;
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (c == ',') continue;  // group separators
        digits.push_back(c);
    }
    // from_chars accepts a minus of its own, so without this check "--5" would lose one sign
    // above, parse as -5 and come out as 5.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+' || digits.front() == ',') return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the whole text, so "12x" is refused. A value beyond float range, such
    // as "1e40", fails through `ec`; "inf" and "nan" do parse and are caught by the finite check.
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

namespace {

// Gives at least one part: empty text yields one empty part, and "3_" yields "3" and an empty one,
// which then fails as a number. The views point into `text`, which must outlive them.
std::vector<std::string_view> SplitAtUnderscore(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find('_', start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Thrown by the parsing steps and caught in FromSerializable, where it becomes a null result. It
// has no std::exception base, so a handler for that type would not catch it.
struct ConversionError {
    std::string reason;
};

// `whole` is the full key, position or preview that `part` was cut from; it serves only the error
// text.
float Number(std::string_view part, std::string_view whole) {
    auto value = LevelBoardSave::ParseFloat(part);
    if (!value) throw ConversionError{"\"" + std::string(whole) + "\" is not made of numbers"};
    return *value;
}

// Serves both directions, so a field added to both board structs must be added here too, or it is
// neither saved nor restored. The piece map and the preview differ in type between the two and are
// converted by the callers.
template <class From, class To>
void CopySharedFields(const From& from, To& to) {
    to.LevelDifficultyType = from.LevelDifficultyType;
    to.Rotate = from.Rotate;
    to.TotalTime = from.TotalTime;
    to.LockArea = from.LockArea;
    to.PreSelctAreaIndex = from.PreSelctAreaIndex;
    to.LevelState = from.LevelState;
    to.LevelType = from.LevelType;
    to.UseItemPreview = from.UseItemPreview;
    to.InPreview = from.InPreview;
    to.UseItemArea = from.UseItemArea;
    to.OverProgress = from.OverProgress;
    to.FreeMagnetCount = from.FreeMagnetCount;
    to.GameMode = from.GameMode;
    to.DefaultMagnet = from.DefaultMagnet;
    to.progressCount = from.progressCount;
    to.HaveSendBorderComplete = from.HaveSendBorderComplete;
    to.ActivityLevelType = from.ActivityLevelType;
    to.MoveOutCount = from.MoveOutCount;
    to.LayoutIndex = from.LayoutIndex;
    to.XuanxiangCount = from.XuanxiangCount;
    to.StableArea = from.StableArea;
    to.StableAreaIndex = from.StableAreaIndex;
    to.TukuaiLevelType = from.TukuaiLevelType;
    to.ShowActivityFirstInTip = from.ShowActivityFirstInTip;
    to.OverPieceCount = from.OverPieceCount;
    to.TotalComoboCount = from.TotalComoboCount;
    to.MaxComboCount = from.MaxComboCount;
    to.TempComboCount = from.TempComboCount;
    to.ComboProgressAwardType = from.ComboProgressAwardType;
}

// Position and LinkIdList are left to the callers, since their types differ between the live and
// the stored piece.
template <class From, class To>
void CopyPieceFields(const From& from, To& to) {
    to.CurPieceDirection = from.CurPieceDirection;
    to.PieceState = from.PieceState;
    to.IsUpJoint = from.IsUpJoint;
    to.IsLeftJoint = from.IsLeftJoint;
    to.IsDownJoint = from.IsDownJoint;
    to.IsRightJoint = from.IsRightJoint;
    to.Xuanxiang = from.Xuanxiang;
    to.BlockInTable = from.BlockInTable;
    to.SuggestIndex = from.SuggestIndex;
}

}  // namespace

int LevelBoardSave::RestingDirection(int direction) {
    // Quarter turns only; anything else is rounded to the nearest quarter.
    int d = ((direction % 360) + 360) % 360;
    // Integer division picks the quarter: 44 gives 0, 45 gives 90, 100 gives 90. 350 rounds up to
    // 360, which the last remainder turns into 0.
    d = ((d + 45) / 90) * 90;
    return d % 360;
}

// ---- Writing ----------------------------------------------------------------------------------------

std::unique_ptr<LevelGameSaveDataForSerializable> LevelBoardSave::ToSerializable(const LevelGameSaveData& data,
                                                                                bool atRest) {
    auto stored = SaveDataCache::GetFreeData<LevelGameSaveDataForSerializable>();
    CopySharedFields(data, *stored);
    // CopySharedFields skips these two, as the live board has no such fields, and the record comes
    // from a pool.
    stored->UsePreviewPicture = false;
    stored->InUsePreviewPicture = false;
    // Asks for room for 512 pieces or the board's own count if larger: 600 pieces ask for 600. The
    // inserts below rely on this call having provided the map.
    records::TakeMap(stored->PieceDataMap, std::max(512, data.PieceDataMap ? int(data.PieceDataMap->size()) : 0));
    const engine::Vector3& preview = data.PreviewPiectureData;
    stored->PreviewPiectureData = FloatToText(preview.x) + "_" + FloatToText(preview.y) + "_" + FloatToText(preview.z);
    if (data.PieceDataMap) {
        std::string key;
        for (const auto& [cell, piece] : *data.PieceDataMap) {
            PairText(key, cell.x, cell.y);
            PieceGameDataForSerializable out;
            CopyPieceFields(piece, out);
            // At rest: a piece held, turning or dropping is stored as lying where it will lie (the
            // board writes that position), and a turn part-way round its arc as the quarter it ends
            // on. The live record keeps its state.
            if (atRest) {
                // InBox and Complete pass through unchanged, as does Normal.
                if (out.PieceState == int(PieceStateID::Drag) || out.PieceState == int(PieceStateID::Put) ||
                    out.PieceState == int(PieceStateID::Rotate))
                    out.PieceState = int(PieceStateID::Normal);
                out.CurPieceDirection = RestingDirection(out.CurPieceDirection);
            }
            PairText(out.Position.emplace(), piece.Position.x, piece.Position.y);
            // Sized to the links (at most four): the pool keeps too few lists for a board of
            // thousands of pieces, and an empty list needs no room at all.
            if (piece.LinkIdList)
                out.LinkIdList.emplace(piece.LinkIdList->begin(), piece.LinkIdList->end());
            else
                out.LinkIdList.emplace();
            // The key is copied because the next round overwrites it; `out` is moved from and must
            // not be used after this.
            stored->PieceDataMap->insert_or_assign(key, std::move(out));
        }
    }
    return stored;
}

void LevelBoardSave::SaveLevelDataInSubThread(int levelId, const LevelGameSaveData* data, bool atRest) {
    if (!data) return;
    // The conversion runs before the task exists, so later moves on the live board do not reach
    // this save, and `data` need not outlive the call. The task's constructor then notes the
    // generation.
    TaskManager::Instance().AddThreadTask(
        std::make_shared<SaveLevelDataTask>(levelId, ToSerializable(*data, atRest)));
}

JournalPart LevelBoardSave::SnapshotPart(int levelId, const LevelGameSaveData* data) {
    if (!data) return {};
    JournalPart part = records::SnapshotPart(ToSerializable(*data, true), FileConfig::GetLevelDataFilePersistentPath(levelId, true),
                                             FileConfig::GetLevelDataFilePersistentPath(levelId, false));
    // Read now and not inside the guard: there it would match whatever a delete had raised it to,
    // and the deleted board would be written again.
    const uint64_t generation = LevelSaveWriteGate::Instance().Generation(levelId);
    part.guard = [levelId, generation](const std::function<void()>& write) {
        return LevelSaveWriteGate::Instance().WriteIfCurrent(levelId, generation, write);
    };
    return part;
}

// ---- Reading ----------------------------------------------------------------------------------------

std::unique_ptr<LevelGameSaveData> LevelBoardSave::FromSerializable(LevelGameSaveDataForSerializable& data,
                                                                    std::string* error) {
    auto board = std::make_unique<LevelGameSaveData>();
    try {
        CopySharedFields(data, *board);
        board->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(512);
        board->PreviewPiectureData = engine::Vector3{};
        // A missing or empty preview is not an error and leaves the zero vector set above.
        if (data.PreviewPiectureData && !data.PreviewPiectureData->empty()) {
            const std::string& text = *data.PreviewPiectureData;
            auto parts = SplitAtUnderscore(text);
            // Parts beyond the third are ignored, as are those beyond the second in keys and
            // positions.
            if (parts.size() < 3) throw ConversionError{"preview \"" + text + "\" has fewer than three parts"};
            board->PreviewPiectureData = engine::Vector3{Number(parts[0], text), Number(parts[1], text),
                                                         Number(parts[2], text)};
        }
        if (data.PieceDataMap) {
            for (auto& [key, stored] : *data.PieceDataMap) {
                auto keyParts = SplitAtUnderscore(key);
                if (keyParts.size() < 2) throw ConversionError{"cell \"" + key + "\" has fewer than two parts"};
                // Halves go to the even neighbour, as the runtime rounds.
                const engine::Vector2 cell{std::nearbyint(Number(keyParts[0], key)),
                                           std::nearbyint(Number(keyParts[1], key))};
                if (!stored.Position) throw ConversionError{"the piece at \"" + key + "\" has no position"};
                const std::string& position = *stored.Position;
                auto posParts = SplitAtUnderscore(position);
                if (posParts.size() < 2)
                    throw ConversionError{"position \"" + position + "\" has fewer than two parts"};
                PieceGameData piece;
                piece.Position = engine::Vector2{Number(posParts[0], position), Number(posParts[1], position)};
                CopyPieceFields(stored, piece);
                // A piece stored without a list keeps a null LinkIdList, which differs from an
                // empty one; code using the live piece must expect both.
                if (stored.LinkIdList) {
                    piece.LinkIdList = ListCache::GetFreeStringList(int(stored.LinkIdList->size()));
                    piece.LinkIdList->assign(stored.LinkIdList->begin(), stored.LinkIdList->end());
                }
                // Rounding can bring two different keys together: "2.5_0" and "2_0" both land on
                // cell (2, 0), and the board is refused instead of losing a piece.
                if (!board->PieceDataMap->emplace(cell, std::move(piece)).second)
                    throw ConversionError{"cell \"" + key + "\" occurs twice"};
            }
            // The record is spent after a successful conversion: converting it again would give a
            // board without pieces. On failure its entries stay.
            data.PieceDataMap->clear();
        }
    } catch (const ConversionError& e) {
        if (error) *error = e.reason;
        if (board->PieceDataMap) {
            // The lists and the map came from the caches, so the pieces placed before the failure
            // hand theirs back before the half-built board is destroyed.
            for (auto& [cell, piece] : *board->PieceDataMap) ListCache::RecycleStringList(std::move(piece.LinkIdList));
            DictionaryCache::RecycleDictionary(std::move(board->PieceDataMap));
        }
        return nullptr;
    }
    return board;
}

std::unique_ptr<LevelGameSaveData> LevelBoardSave::LoadSaveData(std::unique_ptr<LevelGameSaveDataForSerializable> data,
                                                                const std::string& filePath) {
    // Stays as the reason when there is no record at all; FromSerializable replaces it for a
    // malformed one.
    std::string error = "the file could not be read";
    std::unique_ptr<LevelGameSaveData> board;
    if (data) board = FromSerializable(*data, &error);
    if (!board) {
        LogUtility::LogError(filePath + " is no usable board (" + error + "); deleted");
        // Removes this one path without raising the level's generation, so a save already queued
        // can still write a new file.
        FileUtility::RemoveFile(filePath);
    }
    return board;
}

// ---- Files ------------------------------------------------------------------------------------------

void LevelBoardSave::RemoveLevelSaveDataFile(int levelId) {
    // Both files go inside one gate call, so no save of the level can land between the two
    // removals.
    LevelSaveWriteGate::Instance().Invalidate(levelId, [levelId] {
        if (AppConst::DebugMode) FileUtility::RemoveFile(FileConfig::GetLevelDataFilePersistentPath(levelId, false));
        FileUtility::RemoveFile(FileConfig::GetLevelDataFilePersistentPath(levelId, true));
    });
}

// Tells only that the main file exists, not that it can be read; a save still waiting in the queue
// does not count.
bool LevelBoardSave::CheckHaveLevelSaveData(int levelId) {
    return FileUtility::FileExisted(FileConfig::GetLevelDataFilePersistentPath(levelId, true));
}

// ---- Tasks ------------------------------------------------------------------------------------------

SaveLevelDataTask::SaveLevelDataTask(int levelId, std::unique_ptr<LevelGameSaveDataForSerializable> data)
    : RecordSaveTask(std::move(data), FileConfig::GetLevelDataFilePersistentPath(levelId, true),
                     FileConfig::GetLevelDataFilePersistentPath(levelId, false)),
      _levelId(levelId),
      generation_(LevelSaveWriteGate::Instance().Generation(levelId)) {}

void SaveLevelDataTask::DoTask() {
    // Compares the generation noted at construction with the current one, and runs the base
    // class's write while the gate is held.
    const bool written = LevelSaveWriteGate::Instance().WriteIfCurrent(_levelId, generation_, [this] { RecordSaveTask::DoTask(); });
    if (!written) LogUtility::LogWarning("Levels" + std::to_string(_levelId) + " was deleted after this save was queued; not written");
    // Set on both outcomes, so a refused write also counts as finished.
    TaskIsOver = true;
}

void LoadActivitySaveDataTask::DoTask() {
    _data = FileUtility::DeSerializeJsonFromFileInSub<LevelGameSaveDataForSerializable>(_path);
    // Set after `_data` is filled, since the flag marks the result as ready.
    TaskIsOver = true;
}

// The callback is moved out and the member cleared before the call, so a second run calls nothing
// and whatever the callback captured is released when this returns. Ownership of the record passes
// to the callback.
void LoadActivitySaveDataTask::TaskCallback() {
    _path.clear();
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(std::move(_data));
    _data.reset();
}

}  // namespace tessavel
