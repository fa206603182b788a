#pragma once
// A crop becomes a photo puzzle. The two pictures are cut and encoded from the picked picture on
// any thread; the commit on the main thread takes the next free id, writes both files and checks
// them, and only then adds the level record and spends one photo ticket, as one payment. A failed
// write leaves nothing behind: no files, no record, the ticket kept.
#include <cstdint>
#include <string>
#include <vector>

#include "collections/photo/CropRules.h"
#include "gamedata/game/LevelSaveDataMgr.h"

namespace tessavel::photo {

// Shown when the puzzle could not be made.
inline constexpr int kCreateFailedKey = 1000014;

struct PhotoPictures {
    std::vector<uint8_t> normal;  // 2048 x 2048 JPEG
    std::vector<uint8_t> little;  // 600 x 600 JPEG
    std::string error;
    bool ok() const { return error.empty() && !normal.empty() && !little.empty(); }
};

// Cuts the square under the frame and encodes both sizes at quality 100. Safe on any thread.
PhotoPictures EncodePhotoPictures(const engine::PixelImage& source, const CropPlacement& placement);

enum class CreateResult { Created, NotLoaded, NoTicket, NoPictures, WriteFailed, NotPaid };

struct CreatedPhoto {
    CreateResult result = CreateResult::NotLoaded;
    LevelSaveDataMgr::PhotoData record;  // set when created
    std::string error;
    bool ok() const { return result == CreateResult::Created; }
};

// Main thread: the new level from encoded pictures.
CreatedPhoto CommitPhotoPuzzle(const PhotoPictures& pictures);

}  // namespace tessavel::photo
