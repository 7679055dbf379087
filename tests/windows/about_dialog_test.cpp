/*
 * Runs the About box and the credits page as modal dialogs against a host that records the music
 * calls, and checks scrolling, drawing without resources, music timing and closing. For the About
 * box, RunAbout pumps messages in steps of ABOUT_SCROLL_MS, hands the dialog to a sampling
 * callback after each step and ends it when the time is up. The tests judge the samples and the
 * host's record once the box has closed. The data folder and the quiet tick count are global, so
 * the fixture sets them up before each test.
 */
#include "windows/about_dialog.h"

#include "graphics/palette.h"
#include "platform/core/resources.h"
#include "platform/gdi/dc.h"
#include "platform/files/paths.h"
#include "platform/gdi/png_io.h"
#include "platform/ui/window_system.h"
#include "tests/support/temp_folder.h"
#include "tests/windows/window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The application as the About box sees it: its Graphics folder and its
// music.
class MusicHost : public CGameWindowHost {
public:
    bool IsMusicPlaying() override { return playing; }
    void PlayMusic(int track) override { tracks.push_back(track); }
    void StopMusic() override { ++stops; }
    std::u16string ProfilePath(const std::u16string&, const std::u16string& entry) override
    {
        // Only the Graphics entry has a value; every other entry reads as empty.
        return entry == u"Graphics" ? graphics : std::u16string();
    }
    bool playing = false;
    int stops = 0;
    std::vector<int> tracks;
    std::u16string graphics;
};

class AboutTest : public GameWindowTest<MusicHost> {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        SetDataFolder(std::filesystem::path(m_data.path()));
        g_aboutQuietTicks = 0;
    }
    void TearDown() override
    {
        // The global path is cleared while the temporary folder still exists, since m_data is
        // destroyed only after TearDown.
        SetDataFolder({});
        GameWindowTest::TearDown();
    }
    // Runs the box for `ms`, calling `sample` after each of its timer's steps.
    template <class Sample>
    void RunAbout(uint32_t ms, Sample sample)
    {
        Probed<CAboutDialog> dialog(nullptr);
        dialog.show = true;
        dialog.onInit = [&](auto& self) {
            const uint32_t end = GetTickCount() + ms;
            // The signed difference stays right when the tick count wraps: with an end of 10 and a
            // count of FFFFFFF0 it is -26, so the loop goes on.
            while (int32_t(GetTickCount() - end) < 0) {
                PumpMessagesUntil(GetTickCount() + ABOUT_SCROLL_MS);
                UpdateAllWindows();
                sample(self);
            }
            self.EndDialog(IDOK);
        };
        dialog.DoModal();
    }

    TempFolder m_data;
};

TEST_F(AboutTest, TheCreditsScrollARowAStepAndStartAgainOnceTheLastLineHasComeIn)
{
    std::vector<int> scrolls;
    int textHeight = 0, areaHeight = 0;
    RunAbout(30000, [&](CAboutDialog& self) {
        scrolls.push_back(self.m_scroll);
        textHeight = self.m_textRect.bottom;
        areaHeight = self.m_textArea.bottom - self.m_textArea.top;
    });
    ASSERT_GT(textHeight, areaHeight) << "the credits are taller than their panel";
    // At the last position the bottom of the text meets the bottom of the panel: a text 300 high
    // in a panel of 100 would stop at 200.
    const int last = textHeight - areaHeight;
    // Up by one each step to the last position, then back to the top.
    auto top = std::find(scrolls.begin() + 1, scrolls.end(), 0);
    ASSERT_NE(top, scrolls.end()) << "the scroll came back to the top";
    EXPECT_EQ(*std::max_element(scrolls.begin(), scrolls.end()), last);
    // A sample may fall between two steps and see no change, but a rise of more than 1 would mean
    // a skipped row.
    for (auto it = scrolls.begin() + 1; it != top; ++it)
        EXPECT_LE(*it - *(it - 1), 1);
    EXPECT_EQ(*(top - 1), last);
}

TEST_F(AboutTest, WithoutItsTextOrAReadableBackgroundTheBoxStillShowsItsPanelGreetingAndOk)
{
    // The text archive gone and a damaged background file in the folder.
    EnsureEmbeddedResources();
    // The registry outlives this test, so the resources are registered again once the box has
    // closed.
    UnregisterResource("DAT", 148);
    std::filesystem::create_directories(GetDataFolder() / "Bitmaps");
    // The file starts with a bitmap's two letters but holds no picture. The temporary stream
    // closes at the end of this statement, so the text is on disk before the box opens.
    std::ofstream(GetDataFolder() / "Bitmaps/about.bmp") << "BM not a picture";
    host.graphics = u"\\Bitmaps\\";
    RgbImage screen;
    RECT area{}, ok{};
    // Everything is read while the box is open, and the rectangles are taken in screen coordinates
    // to match the picture of the whole screen.
    RunAbout(400, [&](CAboutDialog& self) {
        screen = ToRgbImage(GetScreenBitmap());
        area = self.m_textArea;
        self.ClientToScreen(&area);
        self.GetDlgItem(IDOK)->GetWindowRect(&ok);
    });
    RegisterEmbeddedResources();
    const PALETTEENTRY& e = g_paletteEntries[158];
    CBitmap one;
    one.CreateRgb565(1, 1);
    // A 16-bit pixel keeps only 5 or 6 bits of each colour, so the panel colour is drawn into such
    // a bitmap and read back; the palette's own value might not equal the screen's.
    CDC(&one).FillSolidRect(RECT{0, 0, 1, 1}, RGB(e.peRed, e.peGreen, e.peBlue));
    const COLORREF panel = ToRgbImage(one).At(0, 0);
    int inPanel = 0, total = 0;
    // Every third pixel each way must have the panel colour, so a single one from a text or
    // picture fails the test.
    for (int y = area.top; y < area.bottom; y += 3)
        for (int x = area.left; x < area.right; x += 3, ++total)
            inPanel += screen.At(x, y) == panel;
    EXPECT_EQ(inPanel, total);
    int greeting = 0;
    const COLORREF white = RGB(255, 255, 255);
    for (int y = area.bottom + 4; y < area.bottom + 26; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            greeting += screen.At(x, y) == white;
    EXPECT_GT(greeting, 30);
    EXPECT_GT(ok.top, area.bottom);
    EXPECT_LE(ok.bottom, SCREEN_HEIGHT - COMMAND_BAR_HEIGHT);
}

TEST_F(AboutTest, ItsTrackPlaysWhenShownAndAgainAfterFiveSecondsWithoutMusic)
{
    // Six seconds hold the first start and one repeat after five quiet seconds; a third start
    // would need about ten.
    RunAbout(6000, [](CAboutDialog&) {});
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.tracks, (std::vector<int>{ABOUT_MUSIC_TRACK, ABOUT_MUSIC_TRACK}));
    // While music plays nothing more starts.
    host.tracks.clear();
    // Opening the box starts its track even with music playing; only the repeat is held back.
    host.playing = true;
    RunAbout(6000, [](CAboutDialog&) {});
    EXPECT_EQ(host.tracks, std::vector<int>{ABOUT_MUSIC_TRACK});
}

TEST_F(AboutTest, TheCreditsPageShowsItsFourPicturesAndClosesWithOk)
{
    Probed<CCreditsDialog> page(nullptr);
    page.show = true;
    int pictures = 0;
    page.onInit = [&](auto& self) {
        for (UINT id : {1001u, 1002u, 1003u, 1004u})
            if (auto* picture = dynamic_cast<CStatic*>(self.GetDlgItem(id)); picture && picture->GetBitmap())
                ++pictures;
        const POINT ok = PointIn(self.GetDlgItem(IDOK));
        Script().Tap(ok.x, ok.y);
    };
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(pictures, 4);
}

} // namespace
