/*
 * Small helpers for UI elements, which ignore a null element, and a test for a yearly date window.
 */
#include "framework/Utils.h"

#include <string>

#include "engine/text/Text.h"

namespace tessavel {

void Utils::SetSprite(engine::Image* img, engine::Sprite* sp, bool nativeSize) {
    // An unchanged sprite returns early, so nativeSize has no effect then.
    if (!img || img->sprite() == sp) return;
    img->SetSprite(sp);
    if (nativeSize) img->SetNativeSize();
}

void Utils::SetText(engine::Text* text, std::string_view str) {
    if (!text || text->text() == str) return;
    std::string value(str);
    // Turns a typed backslash and n into a real line break.
    for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1)) value.replace(at, 2, "\n");
    text->SetText(value);
}

void Utils::SetPivot(engine::RectTransform* rt, float x, float y) {
    if (!rt) return;
    const engine::Vector2 old = rt->pivot();
    const engine::Rect r = rt->rect();
    rt->SetPivot({x, y});
    engine::Vector3 p = rt->localPosition();
    // Moves the element by the pivot change so that it stays in place when unscaled and unrotated:
    // width 100 and pivot x from 0 to 0.5 add 50.
    p.x -= r.width * (old.x - x);
    p.y -= r.height * (old.y - y);
    rt->SetLocalPosition(p);
}

void Utils::SetSizeDeltaX(engine::RectTransform* rect, float sizeX) {
    if (rect) rect->SetSizeDelta({sizeX, rect->sizeDelta().y});
}

void Utils::SetSizeDeltaY(engine::RectTransform* rect, float sizeY) {
    if (rect) rect->SetSizeDelta({rect->sizeDelta().x, sizeY});
}

void Utils::SetAnchorPosX(engine::RectTransform* rect, float posX) {
    if (rect) rect->SetAnchoredPosition({posX, rect->anchoredPosition().y});
}

void Utils::SetAnchorPosY(engine::RectTransform* rect, float posY) {
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, posY});
}

bool Utils::InDateTimeInterval(const DateTime& time, int startMonth, int startDay, int Days) {
    const DateTime date = time.Date();
    const int year = date.Year();
    auto windowStart = [&](int y) {
        // A start of 29 February falls on the 28th in other years.
        int day = std::min(startDay, DateTime::DaysInMonth(y, startMonth));
        return DateTime(y, startMonth, day);
    };
    DateTime start = windowStart(year);
    // The window may have begun last year: for 5 January and 20 days from 20 December, the earlier
    // start reaches 9 January.
    if (start > date) {
        if (year < 1971) return false;
        start = windowStart(year - 1);
    }
    // The end day is included: 7 days from 1 March cover 1 to 8 March.
    return start.AddDays(Days) >= date;
}

}  // namespace tessavel
