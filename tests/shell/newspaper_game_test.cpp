// The newspaper in the whole game, as the player meets it: the paper that
// greets a new city and the story read from it, a grown city's paper opened
// from the Newspaper menu, and the menu itself.

#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_input.h"

#include "graphics/offscreen_bitmap.h"
#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/ui/menu.h"
#include "shell/newspaper_menu.h"
#include "simulation/city_state.h"
#include "simulation/events.h"
#include "simulation/news.h"
#include "simulation/passes.h"
#include "windows/newspaper_window.h"
#include "windows/text_window.h"

#include <set>

namespace {

using NewspaperInTheGame = ShellTest;

int DarkIn(const RgbImage& shot, RECT r)
{
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            dark += IsDark(shot.At(x, y));
    return dark;
}

// The columns between the first and the last dark pixel of a strip.
std::pair<int, int> DarkSpan(const RgbImage& shot, RECT r)
{
    int first = r.right, last = r.left - 1;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (IsDark(shot.At(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

int TextWidth(const std::u16string& text, int height)
{
    CBitmap picture;
    picture.CreateRgb565(1, 1);
    CDC dc(&picture);
    CFont font;
    font.CreateFont(height, 400, false, u"Times New Roman");
    dc.SelectObject(&font);
    return dc.GetTextExtent(text).cx;
}

TEST_F(NewspaperInTheGame, ANewCityIsGreetedByItsPaperAndAStoryTappedOnItIsRead)
{
    const uint32_t t = GetTickCount();
    const std::string page = QueueScreenshot(t + 3000, "page");
    QueueTapAfter(Script(), POINT{107, 200}, 3200); // the story below the picture
    const std::string story = QueueScreenshot(t + 3600, "story");
    QueueTapAfter(Script(), POINT{120, 150}, 3800); // closes the story
    const std::string back = QueueScreenshot(t + 4200, "back");
    QueueKeyAfter(Script(), VK_ESCAPE, 4400);
    StartGame();
    EXPECT_LT(GetTickCount() - t, 10000u) << "Escape closed the paper";
    EXPECT_EQ(m_app->m_modalDialogRunning, 0);

    // The founding story leads the queue once.
    int founding = 0;
    for (int slot = 0; slot < NEWS_POSTED_SLOTS; ++slot)
        founding += g_newsQueue[slot].kind == STORY_NEW_CITY;
    EXPECT_EQ(founding, 1);
    EXPECT_EQ(g_newsQueue[0].kind, STORY_NEW_CITY);

    const COLORREF grey = OnScreen(RGB(192, 192, 192));
    const RgbImage shown = ReadScreenshot(page);
    // A grey page with the masthead's rules and letters, the lead
    // headline, the founding story's picture (many colours) and the rows of
    // placeholder lines of the stories.
    EXPECT_EQ(shown.At(2, 100), grey);
    EXPECT_TRUE(IsDark(shown.At(100, 4)));
    EXPECT_TRUE(IsDark(shown.At(100, 43)));
    EXPECT_GT(DarkIn(shown, RECT{0, 8, 215, 27}), 60) << "masthead";
    EXPECT_GT(DarkIn(shown, RECT{0, 45, 215, 62}), 40) << "lead headline";
    std::set<COLORREF> picture;
    for (int y = 64; y < 162; y += 3)
        for (int x = 31; x < 184; x += 3)
            picture.insert(shown.At(x, y));
    EXPECT_GT(picture.size(), 8u);
    EXPECT_GT(DarkIn(shown, RECT{0, 180, 215, 240}), 1000) << "placeholder lines";
    // The masthead names the city and the paper, centred.
    const std::u16string masthead = NewspaperMasthead(0);
    const auto [left, right] = DarkSpan(shown, RECT{0, 8, 215, 27});
    EXPECT_NEAR(right - left + 1, TextWidth(masthead, 18), 3);
    EXPECT_NEAR((left + right) / 2, 107, 3);

    // The story: its text on the text window's plain page, no lines, no
    // picture.
    const RgbImage read = ReadScreenshot(story);
    EXPECT_GT(DarkIn(read, RECT{5, 5, 220, 60}), 150);
    std::set<COLORREF> inRead;
    for (int y = 64; y < 162; y += 3)
        for (int x = 31; x < 184; x += 3)
            inRead.insert(read.At(x, y));
    EXPECT_LE(inRead.size(), 3u);
    // Back on the page.
    const RgbImage again = ReadScreenshot(back);
    EXPECT_GT(DarkIn(again, RECT{0, 180, 215, 240}), 1000);
}

TEST_F(NewspaperInTheGame, AGrownCitysPaperOpensFromTheMenuWithItsMastheadPriceAndLeadPicture)
{
    QueueKeyAfter(Script(), VK_ESCAPE, 3000);
    StartGame();
    m_app->m_speed = SPEED_PAUSE;
    g_startYear = 2000;
    g_milestoneLevel = 4;
    g_cityName = u"Riverton";
    for (int i = 0; i < NEWSPAPERS; ++i)
        g_newspapers[i] = {uint8_t(5 - i), uint8_t(i % 3), uint8_t(i % 3), uint8_t(i), uint8_t(i)};
    g_newsExtra = 0;
    PostNewsStory(22, 20); // a fire that took the hospital: picture 408
    m_app->RebuildNewspaperMenu();

    CCommandBar* bar = g_mainFrame->GetCommandBar();
    ASSERT_NE(bar, nullptr);
    CMenu* menuBar = bar->GetMenu();
    int index = -1;
    for (int i = 0; i < menuBar->GetMenuItemCount(); ++i)
        if (CMenu* popup = menuBar->GetSubMenu(i); popup && popup->GetMenuItemID(0) == CMD_NEWS_SUBSCRIPTION)
            index = i;
    ASSERT_GE(index, 0);
    CMenu* popup = menuBar->GetSubMenu(index);
    ASSERT_EQ(popup->GetMenuItemCount(), 3 + 5);

    // The popup opens from its title; the second paper's item is tapped.
    RECT title = bar->GetTitleRect(index);
    bar->ClientToScreen(&title);
    const RECT item = GetPopupItemRect(*popup, title.left, title.top, TPM_LEFTALIGN | TPM_BOTTOMALIGN, 4);
    const uint32_t t = GetTickCount();
    QueueTapAfter(Script(), POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2}, 300);
    const std::string page = QueueScreenshot(t + 1500, "grown");
    QueueKeyAfter(Script(), 'Q', 1700);
    if (title.left >= 0 && title.right <= SCREEN_WIDTH)
        QueueTapAfter(Script(), POINT{(title.left + title.right) / 2, (title.top + title.bottom) / 2}, 100);
    else
        bar->OpenPopup(index); // a title beyond the screen's edge: its popup, as a tap would open it
    RunFor(2500);
    EXPECT_EQ(g_currentNewspaper, 1);
    EXPECT_EQ(m_app->m_modalDialogRunning, 0);

    const RgbImage shown = ReadScreenshot(page);
    // Paper 1 is older than half the milestones: "The" and its name.
    const auto [left, right] = DarkSpan(shown, RECT{0, 8, 215, 27});
    EXPECT_NEAR(right - left + 1, TextWidth(u"The Times", 18), 3);
    // The price of the third era, set against the right edge.
    const auto [priceLeft, priceRight] = DarkSpan(shown, RECT{120, 29, 215, 40});
    EXPECT_NEAR(priceRight - priceLeft + 1, TextWidth(u"Twenty-Five Cents", 10), 3);
    // The fire's picture, pixel for pixel.
    OffscreenBitmap fire;
    ASSERT_TRUE(fire.LoadResource(PictureMessageBitmap(408)));
    fire.SetColorTableFromAppPalette();
    CBitmap expected;
    ASSERT_TRUE(expected.CreateRgb565(155, 100));
    {
        CDC dc(&expected);
        fire.DrawAt(dc, 0, 0);
    }
    const RgbImage want = ToRgbImage(expected);
    int same = 0, seen = 0;
    for (int y = 0; y < 100; y += 2)
        for (int x = 0; x < 155; x += 2, ++seen)
            same += shown.At(30 + x, 63 + y) == want.At(x, y);
    EXPECT_EQ(same, seen);
}

TEST_F(NewspaperInTheGame, TheMenuOffersAPaperPerMilestoneAndChecksItsOptions)
{
    QueueKeyAfter(Script(), VK_ESCAPE, 3000);
    StartGame();
    for (int i = 0; i < NEWSPAPERS; ++i)
        g_newspapers[i].name = uint8_t((i + 2) % NEWSPAPERS);
    CMenu* menuBar = g_mainFrame->GetCommandBar()->GetMenu();
    auto newspaperPopup = [&]() -> CMenu* {
        for (int i = 0; i < menuBar->GetMenuItemCount(); ++i)
            if (CMenu* popup = menuBar->GetSubMenu(i); popup && popup->GetMenuItemID(0) == CMD_NEWS_SUBSCRIPTION)
                return popup;
        return nullptr;
    };
    struct Case {
        int16_t milestones;
        int papers;
        int16_t current;
        int32_t subscription, extra, unavailable;
        int16_t mode;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 1, 0, GAME_MODE_CITY}, {4, 5, 3, 1, 0, 0, GAME_MODE_CITY},
        {9, 6, 5, 1, 1, 1, GAME_MODE_CITY}, {2, 3, 1, 0, 0, 0, GAME_MODE_TERRAIN},
    };
    for (const Case& c : cases) {
        g_milestoneLevel = c.milestones;
        g_currentNewspaper = c.current;
        g_newsSubscription = c.subscription;
        g_newsExtra = c.extra;
        g_newsUnavailable = c.unavailable;
        g_gameMode = c.mode;
        m_app->RebuildNewspaperMenu();
        CMenu* popup = newspaperPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->GetMenuItemCount(), 3 + c.papers) << c.milestones;
        for (int i = 0; i < c.papers; ++i) {
            EXPECT_EQ(popup->GetMenuItemID(3 + i), CMD_NEWS_FIRST_PAPER + i);
            CString text;
            popup->GetMenuString(UINT(3 + i), text, MF_BYPOSITION);
            EXPECT_EQ(std::u16string(text), LoadString(360 + (i + 2) % NEWSPAPERS));
            const UINT state = popup->GetMenuState(UINT(3 + i), MF_BYPOSITION);
            EXPECT_EQ((state & MF_CHECKED) != 0, i == c.current) << i;
            EXPECT_EQ((state & MF_GRAYED) != 0, c.unavailable != 0) << i;
        }
        EXPECT_EQ((popup->GetMenuState(CMD_NEWS_SUBSCRIPTION, MF_BYCOMMAND) & MF_CHECKED) != 0, c.subscription != 0);
        EXPECT_EQ((popup->GetMenuState(CMD_NEWS_EXTRA, MF_BYCOMMAND) & MF_CHECKED) != 0, c.extra != 0);
        EXPECT_EQ((popup->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED) != 0, c.mode == GAME_MODE_TERRAIN);
    }
    g_newsUnavailable = 0;
    g_gameMode = GAME_MODE_CITY;

    // The two options toggle through the frame's command routing.
    g_newsSubscription = 0;
    g_newsExtra = 1;
    g_mainFrame->SendMessage(WM_COMMAND, CMD_NEWS_SUBSCRIPTION, 0);
    g_mainFrame->SendMessage(WM_COMMAND, CMD_NEWS_EXTRA, 0);
    EXPECT_EQ(g_newsSubscription, 1);
    EXPECT_EQ(g_newsExtra, 0);
}

} // namespace
