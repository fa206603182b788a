#pragma once
// A small page-flip book for canvas UI: an open spread of two page pictures and one leaf that
// turns about the fold. The book keeps a list of page sprites and its current page (the left page
// of the spread shown; the right page is the next one). A flip to the right turns the right page
// over onto the left, a flip to the left turns the left page back onto the right; at the end of a
// flip the current page moves one spread (two pages) and the end callback runs. While the leaf
// shows its front, `leafContent` (what lies on the turning page) shows with it. A side without a
// page (past the end of the list) shows nothing, so the layout's own page under the book shows.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace tessavel {

class PageFlipBook final : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Image> leftPageImage;
    engine::Ref<engine::Image> rightPageImage;
    // The turning page: its pivot lies on the fold; scale x 1 covers the right page, −1 the left.
    engine::Ref<engine::RectTransform> leaf;
    engine::Ref<engine::Image> leafImage;
    engine::Ref<engine::RectTransform> leafContent;
    // The fold's shadow on the leaf, darkest when the leaf stands upright.
    engine::Ref<engine::Image> leafShade;
    float flipTime = 0.6f;

    std::vector<engine::Sprite*> bookPages;
    int currentPage = 0;

    void AddPage(engine::Sprite* sprite) { bookPages.push_back(sprite); }
    void ClearPages() { bookPages.clear(); }
    // Shows the spread of `page` at once.
    void SetCurrentPage(int page);
    // Start a flip; false (and no callback) while a flip runs. `targetPage` is the left page of
    // the spread that lies under the leaf (by default the next or previous spread).
    bool FlipRight(Callback done, int targetPage = -1);
    bool FlipLeft(Callback done, int targetPage = -1);
    bool flipping() const { return _direction != 0; }
    // The leaf's progress, 0 to 1, while a flip runs.
    float progress() const { return _elapsed / (flipTime > 0 ? flipTime : 1); }

protected:
    void Update() override;

private:
    engine::Sprite* Page(int p) const;
    void ShowLeaf(float scaleX);
    void Finish();

    int _direction = 0;  // 1 right, −1 left, 0 none
    int _target = 0;
    float _elapsed = 0;
    Callback _done;
};

}  // namespace tessavel
