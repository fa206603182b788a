/*
 * Works out slots, scroll distances and picture sizes for a tray whose cells can differ in width,
 * by walking a running sum of widths from the left. A drag position goes through
 * RawDragSlotForRound, DragOverSlotForRound steadies the result with the caller's DragOverMemory,
 * and NextDragInIndexForRound tells whether the reserved slot has to change. Nothing is kept
 * between calls except in that memory.
 */
#include "board/tray/TrayMathForRound.h"

#include <algorithm>
#include <cstdlib>

namespace tessavel::traymath {

namespace {
// The sign and full turns drop out: −90 and 450 both reduce to 90 and count as on its side.
bool OnItsSide(int direction) {
    const int r = std::abs(direction) % 360;
    return r != 0 && r != 180;
}
}  // namespace

float CellWidthForRound(int index, int count, float pieceSize) {
    return index >= 0 && index < count ? pieceSize - kRoundCellInset : 0.0f;
}

std::vector<float> CellWidthsForRound(int count, float pieceSize) {
    std::vector<float> widths;
    for (int i = 0; i < count; ++i) widths.push_back(CellWidthForRound(i, count, pieceSize));
    return widths;
}

float WidthBefore(const std::vector<float>& widths, int end) {
    float sum = 0;
    for (int i = 0; i < end && i < int(widths.size()); ++i) sum += widths[i];
    return sum;
}

float ScrollableWidthForRound(const std::vector<float>& widths, float viewWidth) {
    return WidthBefore(widths, int(widths.size())) - viewWidth;
}

int RawDragSlotForRound(float x, const std::vector<float>& widths) {
    const int n = int(widths.size());
    if (n == 0) return 0;
    if (x < widths[0]) return 0;
    float start = widths[0];
    for (int i = 1; i < n; ++i) {
        const float end = start + widths[i];
        // Half-open, so a shared edge belongs to the right-hand cell: with widths {80, 80}, x = 80
        // gives 1 and x = 160 gives −1.
        if (start <= x && x < end) return i;
        start = end;
    }
    return -1;
}

int DragOverSlotForRound(float x, const std::vector<float>& widths, DragOverMemory& memory) {
    if (widths.empty()) return 0;
    const int b = RawDragSlotForRound(x, widths);
    int slot;
    // A preX of 0 stands for no earlier position, so the raw slot is taken as it is.
    if (memory.preX == 0) {
        memory.preIndex = b;
        slot = b;
    } else if (x > memory.preX) {
        // With preIndex 2, a raw slot of 1 or −1 still yields 2 while moving right.
        slot = std::max(memory.preIndex, b);
        if (b > memory.preIndex) memory.preIndex = slot;
    } else {
        slot = std::min(memory.preIndex, b);
        if (b < memory.preIndex) memory.preIndex = slot;
    }
    memory.preX = x;
    return slot;
}

std::optional<int> NextDragInIndexForRound(int slot, int dragInIndex) {
    if (slot == dragInIndex) return std::nullopt;
    const int next = std::max(slot, 0);
    // Catches slot −1 with 0 already reserved, which would otherwise report a change to the same
    // slot.
    if (next == dragInIndex) return std::nullopt;
    return next;
}

int ForcedPutSlotForRound(float x, const std::vector<float>& widths) {
    float start = 0;
    for (int i = 0; i < int(widths.size()); ++i) {
        const float end = start + widths[i];
        if (start <= x && x < end) return i;
        start = end;
    }
    return 0;
}

int LongPressIndexForRound(float d, const std::vector<float>& widths) {
    if (d < 0) return -1;
    float sum = 0;
    for (int i = 0; i < int(widths.size()); ++i) {
        sum += widths[i];
        if (d <= sum) return i;
    }
    return -1;
}

engine::Vector2 FitIconForRound(engine::Vector2 templateSize, float maxWidth, float maxHeight,
                                int direction) {
    const float W = maxWidth - kRoundCellInset, H = maxHeight - kRoundCellInset;
    const float w = templateSize.x, h = templateSize.y;
    if (w <= 0 || h <= 0) return {};
    if (OnItsSide(direction)) {
        // d is the on-screen width once turned. A 100 × 50 template in a 120 × 120 cell gives d =
        // 50 and the unturned size (100, 50), seen as 50 × 100.
        const float d = H / w * h;
        return d > W ? engine::Vector2(w * W / h, W) : engine::Vector2(H, d);
    }
    const float d = H / h * w;
    return d > W ? engine::Vector2(W, h * W / w) : engine::Vector2(d, H);
}

engine::Vector2 TurnedSize(engine::Vector2 size, int direction) {
    return OnItsSide(direction) ? engine::Vector2(size.y, size.x) : size;
}

float TrayScaleForRound(engine::Vector2 templateSize, float cellHeight, engine::Vector2 rectSize,
                        float boardScale) {
    if (templateSize.y == 0 || rectSize.x == 0 || boardScale == 0) return 1.0f;
    return templateSize.x * (cellHeight / templateSize.y) / rectSize.x / boardScale;
}

}  // namespace tessavel::traymath
