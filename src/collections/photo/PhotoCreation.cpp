/*
 * Turns a crop into a new photo level in two steps. The first cuts and encodes the pictures and
 * touches no game state; the second checks the player's record, writes the files and pays with a
 * ticket. Failures come back as a result and a message, and files already written are removed.
 */
#include "collections/photo/PhotoCreation.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "base/data/ItemType.h"
#include "engine/assets/ImageCodec.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/game/Payment.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"

namespace tessavel::photo {

PhotoPictures EncodePhotoPictures(const engine::PixelImage& source, const CropPlacement& placement) {
    PhotoPictures out;
    // Both sizes are cut from the source itself, so the little picture is not a recompressed copy
    // of the large one. If the second size fails, the first one's bytes stay in `out`, but the
    // error makes ok() false.
    for (const auto& [side, bytes] : {std::pair{kNormalSide, &out.normal}, std::pair{kLittleSide, &out.little}}) {
        const engine::PixelImage cut = CutSquare(source, placement, side);
        if (cut.empty()) {
            out.error = "the picture could not be cut";
            return out;
        }
        engine::EncodeResult encoded = engine::ImageCodec::EncodeJpeg(cut, kJpegQuality);
        if (!encoded.ok()) {
            out.error = "the picture could not be encoded: " + encoded.error;
            return out;
        }
        *bytes = std::move(encoded.bytes);
    }
    return out;
}

namespace {

// Written in full and read back at the same size.
bool WriteChecked(const std::vector<uint8_t>& bytes, const std::string& path) {
    if (!FileUtility::WriteBytesToFile(bytes, path)) return false;
    std::error_code ec;
    // The error code form reports a failed lookup without throwing. Only the length is compared,
    // which catches a file cut short.
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size == bytes.size();
}

// A file that does not exist is no error here, so callers can remove both paths without knowing
// how far the writing got.
void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

// All the checks come before the first write, so a refusal there changes nothing.
CreatedPhoto CommitPhotoPuzzle(const PhotoPictures& pictures) {
    CreatedPhoto created;
    GameDataManager& data = GameDataManager::Instance();
    if (!data.UserData) {
        created.error = "the player's record is not loaded";
        return created;
    }
    if (!pictures.ok()) {
        created.result = CreateResult::NoPictures;
        created.error = pictures.error.empty() ? "no pictures" : pictures.error;
        return created;
    }
    if (data.UserData->GetItemCount(ItemType::CreatePhoto) < 1) {
        created.result = CreateResult::NoTicket;
        created.error = "no photo ticket";
        return created;
    }
    const int id = data.GetMyPhotoAvailableLevelId();
    const std::string normalPath = FileConfig::GetLevelImagePersistentPath(id, false);
    const std::string littlePath = FileConfig::GetLevelImagePersistentPath(id, true);
    // If the first write fails the second is not tried. Both paths are cleared either way, since a
    // failed write may leave part of a file.
    if (!WriteChecked(pictures.normal, normalPath) || !WriteChecked(pictures.little, littlePath)) {
        RemoveQuietly(normalPath);
        RemoveQuietly(littlePath);
        created.result = CreateResult::WriteFailed;
        created.error = "the pictures of photo level " + std::to_string(id) + " could not be written";
        LogUtility::LogError("photo puzzle: " + created.error);
        return created;
    }

    auto record = std::make_shared<LevelInfoBaseData>();
    record->ID = id;
    record->LevelType = static_cast<int>(LevelType::MyPhoto);
    Payment payment;
    payment.what = "photo puzzle";
    payment.items = {{static_cast<int>(ItemType::CreatePhoto), -1}};
    // The closure shares ownership of the record, so it stays valid inside the payment and is the
    // same object the caller gets back. The snapshot is taken after adding, so it includes the new
    // level.
    payment.mark = [record](PaidRecords& paid) {
        GameDataManager& d = GameDataManager::Instance();
        d.AddMyPhotoCreateData(record);
        paid.Add(d.SnapshotMyPhotoLevelList());
    };
    // The ticket count seen earlier does not settle the payment; on refusal the pictures go, as no
    // level would refer to them.
    if (!data.Pay(std::move(payment))) {
        RemoveQuietly(normalPath);
        RemoveQuietly(littlePath);
        created.result = CreateResult::NotPaid;
        created.error = "the photo ticket could not be spent";
        return created;
    }
    created.result = CreateResult::Created;
    created.record = std::move(record);
    return created;
}

}  // namespace tessavel::photo
