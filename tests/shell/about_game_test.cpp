// The About box and the credits page in the whole game: Options > About shows
// the background picture, the credits scrolling in their panel, the
// greeting to the mayor and OK, all on the handheld's screen; the credits
// page comes with its typed code word.

#include "tests/shell/shell_fixture.h"

#include "files/game_paths.h"
#include "graphics/palette.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/dialog.h"
#include "simulation/world.h"
#include "windows/about_dialog.h"

#include <filesystem>

namespace {

class AboutInTheGame : public ShellTest {
protected:
    // Opens Options > About, takes screenshots at the given times (ms after
    // the menu's taps) and closes the box with Enter after the last.
    std::vector<RgbImage> OpenAbout(const std::vector<uint32_t>& shotsAt)
    {
        std::vector<std::string> paths;
        const uint32_t t = GetTickCount();
        for (size_t i = 0; i < shotsAt.size(); ++i)
            paths.push_back(QueueScreenshot(t + shotsAt[i], "about" + std::to_string(i)));
        InputEvent key;
        key.kind = InputKind::KeyDown;
        key.key = VK_RETURN;
        Script().QueueInput(key, t + shotsAt.back() + 100);
        ChooseMenuItem(2, ID_APP_ABOUT); // Options > About Tarvale...
        RunFor(shotsAt.back() + 300);
        std::vector<RgbImage> shots;
        for (const std::string& p : paths)
            shots.push_back(ReadScreenshot(p));
        return shots;
    }
    static COLORREF Panel()
    {
        const PALETTEENTRY& e = g_paletteEntries[158];
        return OnScreen(RGB(e.peRed, e.peGreen, e.peBlue));
    }
    static int Count(const RgbImage& shot, RECT r, COLORREF c)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += shot.At(x, y) == c;
        return n;
    }
    static int Count(const RgbImage& shot, RECT r, bool (*test)(COLORREF))
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += test(shot.At(x, y));
        return n;
    }
    static bool White(COLORREF c) { return c == OnScreen(RGB(255, 255, 255)); }
};

// The box's parts on the screen: its client area starts at (1, 21).
constexpr RECT kPanel{1 + 14, 21 + 48, 1 + 224, 21 + 196};
constexpr RECT kGreeting{1, 21 + 202, 239, 21 + 218};
constexpr RECT kTitle{1, 21 + 8, 239, 21 + 40};

TEST_F(AboutInTheGame, TheCreditsScrollInTheirPanelUnderTheNameWithTheGreetingAndOkOnTheScreen)
{
    StartGame();
    m_app->m_speed = SPEED_PAUSE;
    const std::u16string mayor = u"Lee";
    std::copy(mayor.begin(), mayor.end() + 1, g_labelTable[0].text);
    const std::vector<RgbImage> shots = OpenAbout({600, 1600});
    const RgbImage& first = shots[0];

    // The background's name in yellow at the top.
    int yellow = 0;
    for (int yy = kTitle.top; yy < kTitle.bottom; ++yy)
        for (int x = kTitle.left; x < kTitle.right; ++x)
            yellow += GetRValue(first.At(x, yy)) > 200 && GetGValue(first.At(x, yy)) > 150 && GetBValue(first.At(x, yy)) < 120;
    EXPECT_GT(yellow, 100) << "the name";
    // The panel: its colour with white letters of the credits.
    EXPECT_GT(Count(first, kPanel, Panel()), 10000);
    EXPECT_GT(Count(first, kPanel, White), 200);
    // The greeting under the panel, and OK under the greeting, both above
    // the command bar.
    EXPECT_GT(Count(first, kGreeting, White), 60);
    const RECT ok{1 + 87, 21 + 224, 1 + 151, 21 + 248};
    EXPECT_GT(Count(first, RECT{ok.left + 4, ok.top + 4, ok.right - 4, ok.bottom - 4},
                    OnScreen(GetSysColor(COLOR_BTNFACE))),
              600);
    EXPECT_LT(ok.bottom, SCREEN_HEIGHT - COMMAND_BAR_HEIGHT);

    // A second later (twenty steps of a pixel) the letters have moved up:
    // the panel's rows match the earlier rows about twenty lower best.
    const RgbImage& later = shots[1];
    auto matches = [&](int offset) {
        int n = 0;
        for (int yy = kPanel.top; yy < kPanel.bottom - 30; ++yy)
            for (int x = kPanel.left; x < kPanel.right; ++x)
                n += White(first.At(x, yy + offset)) && later.At(x, yy) == first.At(x, yy + offset);
        return n;
    };
    int best = 0;
    for (int offset = 0; offset <= 30; ++offset)
        if (matches(offset) > matches(best))
            best = offset;
    EXPECT_GE(best, 17);
    EXPECT_LE(best, 23);
    EXPECT_EQ(m_app->m_modalDialogRunning, 0);
}

TEST_F(AboutInTheGame, TypingTheCreditsWordShowsTheCreditsPageWithItsFourPictures)
{
    StartGame();
    m_app->m_speed = SPEED_PAUSE;
    const uint32_t t = GetTickCount();
    const std::string shot = QueueScreenshot(t + 400, "credits");
    InputEvent key;
    key.kind = InputKind::KeyDown;
    key.key = VK_RETURN;
    Script().QueueInput(key, t + 600);
    for (UINT letter : {'T', 'U', 'M', 'Z'})
        Script().Key(letter);
    RunFor(1000);
    EXPECT_EQ(m_app->m_modalDialogRunning, 0);
    const RgbImage page = ReadScreenshot(shot);
    // Each picture at its place in the page (the window at (0, 8), its
    // client area one pixel and a caption lower).
    const DialogTemplate* t215 = FindDialogTemplate(DIALOG_CREDITS);
    ASSERT_NE(t215, nullptr);
    const struct {
        UINT id;
        int bitmap;
    } pictures[] = {{1001, 213}, {1002, 214}, {1003, 219}, {1004, 218}};
    for (const auto& p : pictures) {
        CBitmap bitmap;
        ASSERT_TRUE(LoadBitmapResource(p.bitmap, &bitmap));
        RECT r{};
        for (const ControlTemplate& c : t215->controls)
            if (c.id == p.id)
                r = c.rect;
        const RGBQUAD* colors = bitmap.GetColorTable();
        int wrong = 0;
        for (int y = 2; y < 80; y += 9)
            for (int x = 2; x < 100; x += 9) {
                const RGBQUAD& c = colors[bitmap.Row(y)[x]];
                wrong += page.At(1 + r.left + x, 8 + 21 + r.top + y) != OnScreen(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue));
            }
        EXPECT_EQ(wrong, 0) << p.bitmap;
    }
}

} // namespace
