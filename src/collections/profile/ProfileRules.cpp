/*
 * Decides what the profile shows and accepts, as free functions that keep no state of their own.
 * The nickname functions share one UTF-8 walk, so counting, checking and cutting agree on what a
 * character is. The list builders collect the usable entries first, derive the locked ones from
 * what is left, sort the two groups apart and join them. Ownership is looked up in a list the
 * caller passes, where null means nothing is owned. Only the chapter grant changes data handed to
 * it, and saving is left to its caller.
 */
#include "collections/profile/ProfileRules.h"

#include <algorithm>

#include "framework/TimeUtility.h"

namespace tessavel::profile {

namespace {

// ASCII white space only; a space such as U+00A0 is kept. Bytes of a multi-byte sequence are all
// 0x80 or higher, so trimming byte by byte can't split a character.
bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The code points of text, -1 for each byte that starts no valid sequence.
template <class Fn>
void ForEachCodePoint(std::string_view text, Fn&& fn) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the sequence length; 0 marks a stray continuation
        // byte or an impossible lead byte.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        int32_t cp = length == 1 ? c : length == 2 ? (c & 0x1f) : length == 3 ? (c & 0x0f) : (c & 0x07);
        // The length is checked against the end of the text before any continuation byte is read,
        // so a sequence cut off at the end counts as broken.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xc0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past the last code point are broken too.
        if (valid && ((length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) ||
                      (length == 4 && cp < 0x10000) || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff))
            valid = false;
        // Only one byte is skipped, so the walk picks up again at the next good character: C3 41
        // yields -1 for C3 and then the letter A.
        if (!valid) {
            fn(-1, text.substr(i, 1));
            ++i;
            continue;
        }
        fn(cp, text.substr(i, static_cast<size_t>(length)));
        i += static_cast<size_t>(length);
    }
}

// Covers the control ranges on both sides of printable ASCII, plus the line and paragraph
// separators. The -1 of a broken byte also falls below 0x20.
bool IsControl(int32_t cp) {
    return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029;
}

}  // namespace

std::string Trim(std::string_view text) {
    size_t start = 0, end = text.size();
    while (start < end && IsSpace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && IsSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(start, end - start));
}

// Each broken byte counts as one character.
int CharacterCount(std::string_view text) {
    int count = 0;
    ForEachCodePoint(text, [&](int32_t, std::string_view) { ++count; });
    return count;
}

// Expects text that is already trimmed, since outer spaces would count towards the limit. Empty
// text passes.
bool IsValidNickname(std::string_view trimmed) {
    bool ok = true;
    int count = 0;
    ForEachCodePoint(trimmed, [&](int32_t cp, std::string_view) {
        ++count;
        if (cp < 0 || IsControl(cp)) ok = false;
    });
    return ok && count <= kMaxNicknameLength;
}

std::string CleanNickname(std::string_view text) {
    std::string kept;
    ForEachCodePoint(text, [&](int32_t cp, std::string_view bytes) {
        if (cp >= 0 && !IsControl(cp)) kept.append(bytes);
    });
    // Trimming before the cut keeps leading spaces from using up the limit.
    kept = Trim(kept);
    std::string out;
    int count = 0;
    ForEachCodePoint(kept, [&](int32_t, std::string_view bytes) {
        if (count++ < kMaxNicknameLength) out.append(bytes);
    });
    // The cut can leave a space at the end: 15 letters, a space and another letter are cut to 16
    // characters, then trimmed to 15.
    return Trim(out);
}

// Spaces around either text make no difference. An emptied field counts as a change only when
// modifyNickName is false.
bool NicknameChanged(std::string_view fieldText, std::string_view storedName, bool modifyNickName) {
    const std::string text = Trim(fieldText);
    return text != Trim(storedName) && (!modifyNickName || !text.empty());
}

std::optional<std::string> EndEditText(std::string_view entered, std::string_view storedName,
                                       bool modifyNickName) {
    const std::string str = Trim(entered);
    const std::string preName = Trim(storedName);
    if (str == preName || !str.empty()) return str;
    if (modifyNickName) return std::nullopt;  // a first name left empty stays empty
    // Reached with an empty entry over a stored name: spaces typed over "Ann" bring "Ann" back.
    return preName;
}

// Ids below 1 mean that nothing new waits. With both kinds waiting, the avatars win.
int FirstTabIndex(int newHeadId, int newHeadFrameId) {
    return newHeadId < 1 && newHeadFrameId > 0 ? 1 : 0;
}

// The pointer leads into the caller's list and holds only until that list changes.
const HeadFrameSaveData* FindOwned(const OwnList* owned, int id) {
    if (!owned) return nullptr;
    auto it = std::find_if(owned->begin(), owned->end(),
                           [id](const HeadFrameSaveData& e) { return e.HeadFrameId == id; });
    return it == owned->end() ? nullptr : &*it;
}

// Avatars and frames are both looked up by HeadFrameId, so the caller must pass the owned list
// that matches the catalogue.
bool HeadUsable(const AppHeadData& head, const OwnList* owned) {
    return head.UnlockType == HeadUnlockType::Default || head.UnlockType == HeadUnlockType::Common ||
           FindOwned(owned, head.Id);
}

bool FrameUsable(const AppHeadFrameData& frame, const OwnList* owned) {
    return frame.UnlockType == HeadFrameUnlockType::Default || FindOwned(owned, frame.Id);
}

namespace {

// Event items are listed only while their event runs.
template <class Type>
bool EventListed(Type type, EventWindows windows) {
    // One template serves both unlock enums by comparing integers, so the event types must have
    // the same numbers in HeadUnlockType and HeadFrameUnlockType.
    switch (static_cast<int>(type)) {
        case static_cast<int>(HeadUnlockType::Christmas):
            return windows.boardGame;
        case static_cast<int>(HeadUnlockType::NewMerge):
            return windows.merge;
        case static_cast<int>(HeadUnlockType::WaBao):
            return windows.dig;
        default:
            return true;
    }
}

template <class Entry>
bool Listed(const std::vector<Entry>& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const Entry& e) { return e.Id == id; });
}

// The pointer leads into the catalogue, so it stays good while the usable list grows.
template <class Entry>
const Entry* InCatalogue(const std::vector<Entry>& catalogue, int id) {
    auto it = std::find_if(catalogue.begin(), catalogue.end(), [id](const Entry& e) { return e.Id == id; });
    return it == catalogue.end() ? nullptr : &*it;
}

// The owned records in their order; one not in the catalogue, or already listed, is skipped.
template <class Entry>
void AppendOwned(std::vector<Entry>& usable, const std::vector<Entry>& catalogue, const OwnList* owned) {
    if (!owned) return;
    for (const HeadFrameSaveData& record : *owned)
        if (const Entry* entry = InCatalogue(catalogue, record.HeadFrameId);
            entry && !Listed(usable, entry->Id))
            usable.push_back(*entry);
}

// Needs the finished usable list, since whatever is missing there counts as locked. The event
// windows are tested only here, so an owned event item stays listed after its event ends.
template <class Entry>
void AppendLocked(std::vector<Entry>& locked, const std::vector<Entry>& usable,
                  const std::vector<Entry>& catalogue, EventWindows windows) {
    for (const Entry& entry : catalogue)
        if (!Listed(usable, entry.Id) && EventListed(entry.UnlockType, windows)) locked.push_back(entry);
}

}  // namespace

std::vector<AppHeadData> BuildHeadList(const std::vector<AppHeadData>& catalogue, const OwnList* owned,
                                       EventWindows windows) {
    std::vector<AppHeadData> usable, locked;
    usable.reserve(128);
    locked.reserve(128);
    // The catalogue lists its free avatars first.
    for (const AppHeadData& head : catalogue) {
        // Stops at the first avatar that isn't free, so the result relies on the catalogue's
        // order: a free one placed later would be listed as locked unless owned.
        if (head.UnlockType != HeadUnlockType::Default && head.UnlockType != HeadUnlockType::Common) break;
        usable.push_back(head);
    }
    AppendOwned(usable, catalogue, owned);
    AppendLocked(locked, usable, catalogue, windows);
    // With chapters 1 to 3 usable and 4 and 5 locked, the chapter avatars come out as 3, 2, 1 and
    // then 4, 5, so the next one to earn leads the locked group.
    std::stable_sort(usable.begin(), usable.end(), [](const AppHeadData& a, const AppHeadData& b) {
        if (a.UnlockType != b.UnlockType) return a.UnlockType < b.UnlockType;
        return a.UnlockValue > b.UnlockValue;  // the latest chapter first
    });
    std::stable_sort(locked.begin(), locked.end(), [](const AppHeadData& a, const AppHeadData& b) {
        if (a.UnlockType != b.UnlockType) return a.UnlockType < b.UnlockType;
        return a.UnlockValue < b.UnlockValue;
    });
    usable.insert(usable.end(), locked.begin(), locked.end());
    return usable;
}

std::vector<AppHeadFrameData> BuildHeadFrameList(const std::vector<AppHeadFrameData>& catalogue,
                                                 const OwnList* owned, EventWindows windows) {
    std::vector<AppHeadFrameData> usable, locked;
    usable.reserve(128);
    locked.reserve(128);
    // Unlike the avatars, default frames are picked from the whole catalogue, wherever they stand.
    for (const AppHeadFrameData& frame : catalogue)
        if (frame.UnlockType == HeadFrameUnlockType::Default) usable.push_back(frame);
    AppendOwned(usable, catalogue, owned);
    AppendLocked(locked, usable, catalogue, windows);
    auto byType = [](const AppHeadFrameData& a, const AppHeadFrameData& b) {
        return a.UnlockType < b.UnlockType;
    };
    // Only the type is compared; the stable sort keeps frames of one type in the order they were
    // added.
    std::stable_sort(usable.begin(), usable.end(), byType);
    std::stable_sort(locked.begin(), locked.end(), byType);
    usable.insert(usable.end(), locked.begin(), locked.end());
    return usable;
}

// Rounds up so that a partly filled last row counts: 7 entries give (7 + 2) / 3 = 3 rows.
int RowCount(int entries) {
    return entries <= 0 ? 0 : (entries + kPerRowCount - 1) / kPerRowCount;
}

bool IsTallFrameRow(int row, const std::vector<AppHeadFrameData>& frames, const OwnList* owned) {
    if (!owned || owned->empty() || row < 0) return false;
    for (int i = 0; i < kPerRowCount; ++i) {
        const size_t index = static_cast<size_t>(row * kPerRowCount + i);
        // The last row may hold fewer than kPerRowCount entries.
        if (index >= frames.size()) break;
        const HeadFrameSaveData* record = FindOwned(owned, frames[index].Id);
        // An EndTime of -1 marks a frame owned for ever, which has no countdown to make room for.
        if (record && record->EndTime != -1) return true;
    }
    return false;
}

// With rows of 380, spacing 10 and a view of 1000, row 2 starts at 780 and gives 780 + 230 - 500 =
// 510. Row 0 would give -270 and is held at 0.
float JumpTarget(const std::vector<float>& rowHeights, float spacing, int row, float visibleHeight) {
    float top = 0.0f;
    for (int r = 0; r < row && r < static_cast<int>(rowHeights.size()); ++r)
        top += rowHeights[static_cast<size_t>(r)] + spacing;
    return std::max(0.0f, top + kJumpRowOffset - visibleHeight / 2.0f);
}

Countdown CountdownFor(int64_t remainingMs) {
    Countdown out;
    if (remainingMs < 0) {
        out.text = "00:00:00";
        out.urgent = true;
    } else if (remainingMs > kDayMs) {
        // A started day counts as a whole one: 36 hours left give 1 + 1 = 2 days.
        out.days = static_cast<int>(remainingMs / kDayMs + 1);
        // From exactly four days up the first key is used, with days at 5 or more; one millisecond
        // less gives 4 days and the other key.
        out.key = remainingMs > 4 * kDayMs - 1 ? kDaysLeftKey : kFewDaysLeftKey;
    } else {
        // Takes everything from zero to exactly one day; the remaining time is in milliseconds and
        // is passed on in seconds.
        out.text = TimeUtility::FormatTime1(remainingMs / 1000);
        out.urgent = true;
    }
    return out;
}

// UnlockValue changes meaning with the type: for event items it is the key of a text put into the
// hint, for chapters the number itself. Other types return key 0, which means no hint.
LockTip LockTipForHead(const AppHeadData& head) {
    switch (head.UnlockType) {
        case HeadUnlockType::WaBao:
        case HeadUnlockType::NewMerge:
        case HeadUnlockType::Christmas:
            return {kEventItemTipKey, head.UnlockValue, std::nullopt};
        case HeadUnlockType::Chapter:
            return {kChapterAvatarTipKey, 0, head.UnlockValue};
        default:
            return {};
    }
}

LockTip LockTipForFrame(const AppHeadFrameData& frame) {
    switch (frame.UnlockType) {
        case HeadFrameUnlockType::WaBao:
        case HeadFrameUnlockType::NewMerge:
        case HeadFrameUnlockType::Christmas:
            return {kEventItemTipKey, frame.UnlockValue, std::nullopt};
        // Here UnlockValue is the key of the hint itself, with nothing to fill in.
        case HeadFrameUnlockType::BandAccount:
            return {frame.UnlockValue, 0, std::nullopt};
        case HeadFrameUnlockType::Rank:
            return {kRankFrameTipKey, 0, std::nullopt};
        default:
            return {};
    }
}

bool GrantChapterAvatars(UserData& user, const std::vector<AppHeadData>& catalogue, int shownChapter,
                         int chapterDecorations, int decorated) {
    bool granted = false;
    for (const AppHeadData& head : catalogue) {
        if (head.UnlockType != HeadUnlockType::Chapter) continue;
        // With chapter 3 shown, avatars of chapters 1 and 2 qualify at once, and that of chapter 3
        // only when all its decorations are done. The test for more than zero keeps a chapter with
        // a total of 0 from matching a count of 0.
        const bool passed =
            head.UnlockValue < shownChapter ||
            (head.UnlockValue == shownChapter && chapterDecorations > 0 && chapterDecorations == decorated);
        // Skipping owned avatars makes the grant repeatable: a second run adds nothing and returns
        // false.
        if (!passed || user.CheckHaveHead(head.Id)) continue;
        user.AddHead(head.Id, -1);
        granted = true;
    }
    return granted;
}

}  // namespace tessavel::profile
