#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlWindowBackend.h"

using engine::Input;
using engine::Vector2;

namespace {

// Runs with SDL's dummy video driver (as CI does); skipped where no window can be made at all.
TEST(SdlWindowBackend, MapsWindowEventsIntoScreenPixelsAndKeys) {
    engine::Screen::ResetForTests();
    Input::ResetForTests();
    engine::SdlWindowBackend window;
    // A window wider than the screen's shape: the screen is drawn at half size, 230 px from the left.
    if (!window.Open("test", 1000, 960)) GTEST_SKIP() << "no window: " << window.error();
    window.Render({});  // sets the logical size

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 230 + 135;                 // a quarter across the letterboxed screen
    e.button.y = 240;                       // a quarter down
    e.button.windowID = window.windowId();  // SDL maps its own window's events to the logical size
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&k);
    // Letters map in order, the first and the last included.
    for (SDL_Keycode letter : {SDLK_a, SDLK_q, SDLK_z}) {
        SDL_Event l{};
        l.type = SDL_KEYDOWN;
        l.key.keysym.sym = letter;
        SDL_PushEvent(&l);
    }
    window.PollEvents();
    Input::Update(1.0f / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    Vector2 p = Input::GetTouch(0).position;
    EXPECT_NEAR(p.x, 270, 2);
    EXPECT_NEAR(p.y, 1920 - 480, 2);
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Q));
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Z));
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::B));

    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    window.PollEvents();
    EXPECT_TRUE(engine::Application::Instance().quitRequested());
    engine::Application::Instance().ResetForTests();
    Input::ResetForTests();
}

}  // namespace
