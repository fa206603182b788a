#pragma once
// Small helpers on interface elements, arrays and dates. Interface elements are changed only when
// they exist.
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/DateTime.h"

namespace engine {
class Text;
}

namespace tessavel {

class MergeImage;
struct SerializeStrVector2;

class Utils {
public:
    // Merge-item icons. Defined with MergeImage (framework/extras), which sits above this library.
    static void SetSprite(MergeImage* img, const SerializeStrVector2& name, bool nativeSize);
    static void SetSprite(MergeImage* img, int id, bool nativeSize);
    static void UnLoadSprite(MergeImage* img);

    // The key pattern of merge-item icons: {1} the folder, {0} the file name.
    static constexpr std::string_view IconPath = "Assets/AddressableAsset/MergeIcons/{1}/{0}.png";

    // Sets the sprite when it differs; with nativeSize the image takes the sprite's own size.
    static void SetSprite(engine::Image* img, engine::Sprite* sp, bool nativeSize);
    // Sets the text when it differs, turning each backslash-n pair into a line break.
    static void SetText(engine::Text* text, std::string_view str);
    // Moves the pivot and shifts the position so that the rectangle stays where it was.
    static void SetPivot(engine::RectTransform* rt, float x, float y);
    static void SetSizeDeltaX(engine::RectTransform* rect, float sizeX);
    static void SetSizeDeltaY(engine::RectTransform* rect, float sizeY);
    static void SetAnchorPosX(engine::RectTransform* rect, float posX);
    static void SetAnchorPosY(engine::RectTransform* rect, float posY);

    static bool Contains(const std::vector<int>& array, int id) {
        return std::find(array.begin(), array.end(), id) != array.end();
    }
    // Whether time's date lies in the yearly window of Days days from (startMonth, startDay), both
    // ends included; a window that began last year and runs into this one counts.
    static bool InDateTimeInterval(const DateTime& time, int startMonth, int startDay, int Days);

    template <class T>
    static T* AddOrGetComponent(engine::GameObject* obj) {
        if (!obj) return nullptr;
        return obj->GetOrAddComponent<T>();
    }
    // Appends each element of list2 that list1 does not hold at that moment.
    template <class T>
    static void AddRangeDistinct(std::vector<T>& list1, const std::vector<T>& list2) {
        for (const T& item : list2)
            if (std::find(list1.begin(), list1.end(), item) == list1.end()) list1.push_back(item);
    }
};

}  // namespace tessavel
