#pragma once
// A level's little picture in a dialog: the texture the dialog holds a reference to, the dark
// cover over the picture while it is missing or fading in, and the loading spinner meanwhile.
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

class LevelPictureSlot {
public:
    static constexpr float kFadeSeconds = 0.5f, kSpinnerFadeSeconds = 0.2f;

    struct Views {
        engine::RawImage* picture = nullptr;
        engine::CanvasGroup* cover = nullptr;
        engine::RectTransform* loadingState = nullptr;
    };

    // Asks for the level's little picture (from the cache or its file, or a decode or download that
    // ends with "TextureLoadSuccess") and shows what there is: the picture, faded in from the cover
    // when told, or the cover with the spinner. True when a picture is shown.
    bool Update(int levelId, bool withFade, const Views& views);
    // Whether "TextureLoadSuccess" with `path` is this level's little picture.
    static bool IsLittlePicture(int levelId, const std::string& path);
    // The texture and the spinner go back, the cover's tweens end.
    void Release(const Views& views);

    bool shown() const { return texture_.get() != nullptr; }
    bool spinning() const { return spinner_.get() != nullptr; }

private:
    void ReleaseTexture();
    void ReleaseSpinner();

    engine::Ref<engine::Texture2D> texture_;
    engine::Ref<engine::RectTransform> spinner_;
};

}  // namespace tessavel
