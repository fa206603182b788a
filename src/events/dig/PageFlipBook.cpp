#include "events/dig/PageFlipBook.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace tessavel {

namespace {

constexpr float kPi = 3.14159265f;

// A side without a page shows nothing, so what lies under the book shows there.
void ShowPage(engine::Image* image, engine::Sprite* sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    image->SetEnabled(sprite != nullptr);
}

}  // namespace

engine::Sprite* PageFlipBook::Page(int p) const {
    if (p < 0 || p >= static_cast<int>(bookPages.size())) return nullptr;
    return bookPages[static_cast<std::size_t>(p)];
}

void PageFlipBook::SetCurrentPage(int page) {
    currentPage = page;
    if (flipping()) return;
    ShowPage(leftPageImage.get(), Page(currentPage));
    ShowPage(rightPageImage.get(), Page(currentPage + 1));
    if (leaf) leaf->gameObject()->SetActive(false);
}

bool PageFlipBook::FlipRight(Callback done, int targetPage) {
    if (flipping()) return false;
    _direction = 1;
    _target = targetPage >= 0 ? targetPage : currentPage + 2;
    _elapsed = 0;
    _done = std::move(done);
    // The next spread's right page lies under the leaf; the left page stays until the leaf lands.
    ShowPage(rightPageImage.get(), Page(_target + 1));
    ShowLeaf(1);
    return true;
}

bool PageFlipBook::FlipLeft(Callback done, int targetPage) {
    if (flipping()) return false;
    _direction = -1;
    _target = targetPage >= 0 ? targetPage : currentPage - 2;
    _elapsed = 0;
    _done = std::move(done);
    ShowPage(leftPageImage.get(), Page(_target));
    ShowLeaf(-1);
    return true;
}

void PageFlipBook::ShowLeaf(float scaleX) {
    if (!leaf) return;
    leaf->gameObject()->SetActive(true);
    leaf->SetAsLastSibling();
    leaf->SetLocalScale({scaleX, 1, 1});
    const bool front = scaleX > 0;
    if (leafImage) {
        // Turning right: the front is the page being turned, the back the next spread's left page.
        // Turning left: the back is the page being turned, the front the target's right page.
        const int page = _direction > 0 ? (front ? currentPage + 1 : _target) : (front ? _target + 1 : currentPage);
        ShowPage(leafImage.get(), Page(page));
    }
    if (leafContent) leafContent->gameObject()->SetActive(front);
    if (leafShade) {
        engine::Color c = leafShade->color();
        c.a = 0.35f * (1.0f - std::fabs(scaleX));
        leafShade->SetColor(c);
    }
}

void PageFlipBook::Update() {
    if (!flipping()) return;
    _elapsed += engine::Time::deltaTime();
    const float t = flipTime > 0 ? std::min(1.0f, _elapsed / flipTime) : 1.0f;
    const float eased = 0.5f - 0.5f * std::cos(kPi * t);
    const float scaleX = std::cos(kPi * eased) * static_cast<float>(_direction);
    ShowLeaf(std::fabs(scaleX) < 0.02f ? (scaleX < 0 ? -0.02f : 0.02f) : scaleX);
    if (t >= 1.0f) Finish();
}

void PageFlipBook::Finish() {
    currentPage += 2 * _direction;
    _direction = 0;
    ShowPage(leftPageImage.get(), Page(_target));
    ShowPage(rightPageImage.get(), Page(_target + 1));
    if (leaf) leaf->gameObject()->SetActive(false);
    if (auto done = std::move(_done)) done();
}

}  // namespace tessavel
