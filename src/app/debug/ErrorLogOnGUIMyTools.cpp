/*
 * Turns logged errors into rows of an on-screen window, in two steps joined by a queue under a
 * mutex. The log listener registered in Start appends text to the queue; Update, on the main
 * thread, empties it into the kept entries and calls Show, which builds the window on first use
 * and refills its list. Clear and Close run from the window's own buttons. Until the first error
 * there is no window, so the methods that touch it check their references first.
 */
#include "app/debug/ErrorLogOnGUIMyTools.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogListeners.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

constexpr float kTitleHeight = 60;
constexpr float kRowHeight = 100;
constexpr int kFontSize = 30;
const Color kRed{1, 0, 0, 1};

// The size is a delta on the anchor span: with equal anchors it is the size itself, with spread
// anchors it is added to the span. The title's {0, 60} between anchors {0, 1} and {1, 1} thus
// means the full window width and a height of 60.
engine::RectTransform* Node(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 size, Vector2 position) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Text* Label(engine::RectTransform* rt, const std::string& text, Color color,
                    engine::TextAnchor anchor) {
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(kFontSize);
    label->SetColor(color);
    label->SetAlignment(anchor);
    // Log text is shown as it stands: angle brackets in a message or a stack trace must not be
    // read as markup.
    label->SetSupportRichText(false);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* WindowButton(const char* name, engine::Transform* parent, float x) {
    // Anchor and pivot are both the top left corner, so x counts from the window's left edge and
    // the button hangs directly under the title.
    auto* rt = Node(name, parent, {0, 1}, {0, 1}, {0, 1},
                    {ErrorLogOnGUIMyTools::kMaxButtonWidth, ErrorLogOnGUIMyTools::kMaxButtonHeight},
                    {x, -kTitleHeight});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor({0.3f, 0.3f, 0.3f, 1});
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    Label(Node("Text", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), name, Color::white(),
          engine::TextAnchor::MiddleCenter);
    return button;
}

}  // namespace

void ErrorLogOnGUIMyTools::Awake() {
    _windowRect = engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height()));
}

void ErrorLogOnGUIMyTools::Start() {
    // The listener holds the queue weakly and does not capture this: once the console and its
    // queue are gone, lock() gives null and a late message is dropped.
    std::weak_ptr<Pending> pending = pending_;
    listenerId_ = engine::LogListeners::Add(
        [pending](std::string_view message, std::string_view stackTrace, engine::LogType type) {
            if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
            auto queue = pending.lock();
            if (!queue) return;
            std::string entry(message);
            entry += '\n';
            entry += stackTrace;
            std::lock_guard<std::mutex> lock(queue->mutex);
            queue->entries.push_back(std::move(entry));
        });
}

void ErrorLogOnGUIMyTools::OnDestroy() {
    // Zero stands for no listener, as when the object is destroyed before Start has run.
    if (listenerId_) engine::LogListeners::Remove(listenerId_);
    listenerId_ = 0;
}

void ErrorLogOnGUIMyTools::Update() {
    std::vector<std::string> arrived;
    {
        // The swap keeps the lock short: rows are built after its release, so logging threads do
        // not wait for the interface, and an error logged during the building can still enter the
        // queue.
        std::lock_guard<std::mutex> lock(pending_->mutex);
        arrived.swap(pending_->entries);
    }
    if (arrived.empty()) return;
    for (std::string& entry : arrived) _logEntries.push_back(std::move(entry));
    Show();
}

// The window stays open with an empty list. Errors still waiting in the queue are untouched and
// show up with the next Update.
void ErrorLogOnGUIMyTools::Clear() {
    _logEntries.clear();
    RebuildList();
}

void ErrorLogOnGUIMyTools::Close() {
    _isVisible = false;
    if (window_) window_->gameObject()->SetActive(false);
}

void ErrorLogOnGUIMyTools::Show() {
    _isVisible = true;
    if (!window_) BuildWindow();
    window_->gameObject()->SetActive(true);
    RebuildList();
}

void ErrorLogOnGUIMyTools::BuildWindow() {
    // Screen pixels from the bottom left; the window rectangle is kept from the top left.
    auto* window =
        Node("Console", transform(), {0, 0}, {0, 0}, {0, 1}, {_windowRect.width, _windowRect.height},
             {_windowRect.x, static_cast<float>(engine::Screen::height()) - _windowRect.y});
    window->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.85f});
    Label(Node("Title", window, {0, 1}, {1, 1}, {0.5f, 1}, {0, kTitleHeight}, {0, 0}), "Console",
          Color::white(), engine::TextAnchor::MiddleCenter);
    WindowButton("Clear", window, 0)->onClick().AddListener([this] { Clear(); });
    WindowButton("Close", window, kMaxButtonWidth)->onClick().AddListener([this] { Close(); });

    // Stretched over the window, then shortened by the title and the button row, 60 + 100 = 160,
    // and moved down by the same amount from its top pivot. A window 1920 high leaves a list 1760
    // high.
    auto* view = Node("ScrollView", window, {0, 0}, {1, 1}, {0.5f, 1}, {0, -(kTitleHeight + kRowHeight)},
                      {0, -(kTitleHeight + kRowHeight)});
    // The row labels ignore touches, so this faint image is what a scrolling drag lands on.
    view->gameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.02f});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* content = Node("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    // Rows keep the height their text needs, and the fitter below makes the content as tall as
    // their sum plus the gaps: rows of 100, 200 and 100 give 416.
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(8);
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    window_ = window;
    list_ = content;
}

void ErrorLogOnGUIMyTools::RebuildList() {
    engine::RectTransform* list = list_.get();
    if (!list) return;
    // From the last child down, since each DestroyImmediate takes a child out at once and would
    // shift the indices after it.
    for (int i = list->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(list->GetChild(i)->gameObject());
    for (const std::string& entry : _logEntries) {
        auto* row = Node("Entry", list, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        auto* text = Label(row, entry, kRed, engine::TextAnchor::UpperLeft);
        // Long lines break at the list's width and add to the row's height, as the list does not
        // scroll sideways.
        text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    }
}

// Makes just the object and its canvas; the window follows with the first error.
ErrorLogOnGUIMyTools* BuildErrorConsole() {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(ErrorLogOnGUIMyTools::kObjectName);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(ErrorLogOnGUIMyTools::kSortingOrder);
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<ErrorLogOnGUIMyTools>();
}

}  // namespace tessavel
