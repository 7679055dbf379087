/*
 * Checks the scrolling text window and the picture message that closes by itself. A probed window
 * runs the test's onInit once it is laid out but before its modal loop, and there the test reads
 * sizes, queues keys and taps, or pumps messages to watch the effect step by step. Each onInit
 * must see to it that the window ends, or DoModal would not return. Expected sizes are worked out
 * from a measured line height, so they do not depend on the font.
 */
#include "windows/text_window.h"

#include "platform/gdi/dc.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "tests/support/scripted_input.h"
#include "tests/windows/window_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The text window as it runs, with a text of its own.
class ProbedTextWindow : public Probed<CTextWindowDialog> {
public:
    explicit ProbedTextWindow(const std::u16string& text) : Probed<CTextWindowDialog>(nullptr), m_owned(text)
    {
        // m_text is pointed at the object's own copy, so a temporary string may be passed in. The
        // copy has to live as long as the window shows it.
        m_text = m_owned.c_str();
    }
    std::u16string m_owned;
};

class TextWindowTest : public GameWindowTest<> {
protected:
    // A text of `lines` short lines and the height it takes on the page.
    static std::u16string Lines(int lines)
    {
        std::u16string text;
        // Breaks go only between lines, so n lines measure exactly n line heights with no empty
        // one at the end.
        for (int i = 0; i < lines; ++i)
            text += (i ? u"\n" : u"") + std::u16string(u"Line");
        return text;
    }
    int LineHeight()
    {
        CWnd probe;
        RECT r{0, 0, 100, 50};
        probe.CreateEx(0, u"", WS_POPUP, r, nullptr, 0);
        CClientDC dc(&probe);
        RECT measured{0, 0, 200, 0};
        // DT_CALCRECT measures without drawing, and DrawText returns the height. The 200 pixels of
        // width keep the word on a single line.
        const int one = dc.DrawText(u"Line", &measured, DT_WORDBREAK | DT_CALCRECT);
        probe.DestroyWindow();
        return one;
    }
    void Key(UINT key) { Script().Key(key); }
};

TEST_F(TextWindowTest, AShortTextGetsAWindowOfItsHeightAndATallOneScrolls)
{
    const int line = LineHeight();
    ASSERT_GT(line, 0);
    // Heights on both sides of the 240-pixel limit.
    const int shortLines = 200 / line, tallLines = 400 / line;
    for (int lines : {1, shortLines, tallLines}) {
        const int height = lines * line;
        ProbedTextWindow window(Lines(lines));
        RECT shown{};
        bool barShown = true;
        int low = -1, high = -1;
        // Position, style and range are read here because they need a living window. The Escape
        // queued last ends the modal run.
        window.onInit = [&](auto& self) {
            self.GetWindowRect(&shown);
            barShown = (self.m_scrollBar.GetStyle() & WS_VISIBLE) != 0;
            self.m_scrollBar.GetScrollRange(&low, &high);
            Key(VK_ESCAPE);
        };
        window.DoModal();
        EXPECT_EQ(window.m_textRect.bottom - window.m_textRect.top, height) << lines;
        EXPECT_EQ(shown.right - shown.left, 240) << lines;
        if (height > 240) {
            EXPECT_EQ(shown.bottom - shown.top, 320) << lines;
            EXPECT_TRUE(barShown) << lines;
            EXPECT_EQ(low, 0) << lines;
            // The page shows 210 pixels at a time, so the last position brings the end of the text
            // to the bottom of the page.
            EXPECT_EQ(high, height - 210) << lines;
        } else {
            EXPECT_EQ(shown.bottom - shown.top, height + 50) << lines;
            EXPECT_FALSE(barShown) << lines;
        }
        // Centred on the screen above the command bar.
        EXPECT_EQ(shown.top, std::max(0, (SCREEN_HEIGHT - COMMAND_BAR_HEIGHT - (shown.bottom - shown.top)) / 2));
    }
}

TEST_F(TextWindowTest, ArrowsScrollAPageClampedToTheRangeAndTheBarsArrowsALine)
{
    ProbedTextWindow window(Lines(60));
    std::vector<int> positions;
    int high = 0;
    window.onInit = [&](auto& self) {
        int low = 0;
        self.m_scrollBar.GetScrollRange(&low, &high);
        // The steps below pump messages from within onInit, before the modal loop, so the window
        // has to be shown here for the tap to reach it.
        self.ShowWindow(SW_SHOW);
        // Input is only queued by `act`. Pumping for 30 ms lets the window handle it before the
        // position is noted.
        auto step = [&](std::function<void()> act) {
            act();
            PumpMessagesUntil(GetTickCount() + 30);
            positions.push_back(self.m_scrollPos);
        };
        step([&] { Key(VK_DOWN); });
        step([&] { Key(VK_RIGHT); });
        step([&] { Key(VK_UP); });
        step([&] { Key(VK_LEFT); });
        step([&] { Key(VK_LEFT); });
        // The scroll bar's lower arrow: one line.
        RECT bar;
        self.m_scrollBar.GetWindowRect(&bar);
        // Three pixels above the bar's bottom edge lies its lower arrow.
        step([&] { Script().Tap((bar.left + bar.right) / 2, bar.bottom - 3); });
        // From 10, forty pages of 50 would lead to 2010, past the end of sixty lines, so the
        // position must stop at the range's top. The empty step after the loop handles all forty
        // keys and notes one position.
        for (int i = 0; i < 40; ++i)
            Key(VK_DOWN);
        step([] {});
        EXPECT_EQ(self.m_scrollBar.GetScrollPos(), self.m_scrollPos);
        // A letter does not scroll but closes the window, with IDOK as its result.
        Key('Q');
    };
    EXPECT_EQ(window.DoModal(), IDOK);
    EXPECT_EQ(positions, (std::vector<int>{50, 100, 50, 0, 0, 10, high}));
}

// Only the arrows and the scroll bar keep the window open. VK_NEXT, the Page Down key, closes it
// like any other key instead of scrolling.
TEST_F(TextWindowTest, AnyOtherKeyOrATapOnThePageClosesIt)
{
    struct Case {
        const char* name;
        std::function<void(CHeadlessBackend&, CWnd&)> act;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"a letter", [](CHeadlessBackend& s, CWnd&) { s.Key('A'); }, true},
        {"a hardware key", [](CHeadlessBackend& s, CWnd&) { s.Key(VK_NEXT); }, true},
        {"Enter", [](CHeadlessBackend& s, CWnd&) { s.Key(VK_RETURN); }, true},
        {"Escape", [](CHeadlessBackend& s, CWnd&) { s.Key(VK_ESCAPE); }, true},
        {"a tap on the page", [](CHeadlessBackend& s, CWnd& w) { s.Tap(PointIn(&w).x - 60, PointIn(&w).y); },
         true},
        {"a tap on the scroll bar",
         [](CHeadlessBackend& s, CWnd& w) {
             CWnd* bar = w.GetDlgItem(TEXT_WINDOW_SCROLL_BAR);
             s.Tap(PointIn(bar).x, PointIn(bar).y);
         },
         false},
    };
    for (const Case& c : cases) {
        ProbedTextWindow window(Lines(60));
        bool open = false;
        window.onInit = [&](auto& self) {
            self.ShowWindow(SW_SHOW);
            c.act(Script(), self);
            PumpMessagesUntil(GetTickCount() + 50);
            // Closed() tells whether the input has already ended the modal run. It is read before
            // EndDialog, which would set it in every case; that call is there for the case that
            // leaves the window open.
            open = !self.Closed();
            self.EndDialog(IDCANCEL);
        };
        window.DoModal();
        EXPECT_EQ(!open, c.closes) << c.name;
    }
}

TEST_F(TextWindowTest, AnEmptyTextShowsNothingAndAMissingRecordToo)
{
    EXPECT_EQ(ShowTextWindow(u"", 0, nullptr), 0);
    EXPECT_EQ(ShowTextRecord(987654, 0, nullptr), 0);
    // Both calls return 0 at once, with no window opened or left behind.
    EXPECT_TRUE(GetTopLevelWindows().empty());
}

TEST_F(TextWindowTest, PictureIndexesNameTheirBitmaps)
{
    // Indexes 400 to 411 give the bitmap 250 lower, so 405 is 155. 412 and 128 share bitmap 206,
    // and any other index here gives 0, no picture.
    const std::pair<int, int> cases[] = {{400, 150}, {405, 155}, {411, 161}, {412, 206}, {128, 206},
                                         {399, 0},   {413, 0},   {0, 0}};
    for (auto [index, bitmap] : cases)
        EXPECT_EQ(PictureMessageBitmap(index), bitmap) << index;
}

TEST_F(TextWindowTest, APictureMessageClosesAfterThirtySecondsUnlessDismissedFirst)
{
    // Left alone: it ends by itself after 30 seconds.
    uint32_t start = GetTickCount();
    ShowPictureMessage(0, u"Left alone");
    // The difference of unsigned tick counts stays right even if the counter wraps between the two
    // readings.
    EXPECT_GE(GetTickCount() - start, PICTURE_MESSAGE_MS);
    EXPECT_LT(GetTickCount() - start, PICTURE_MESSAGE_MS + 500);

    // Dismissed after a second; the next message opened after it still
    // gets its own full 30 seconds.
    start = GetTickCount();
    Probed<CPictureMessageDialog> first;
    first.onInit = [&](Probed<CPictureMessageDialog>& self) {
        QueueTapAfter(Script(), ControlCentre(self, IDOK), 1000);
    };
    first.DoModal();
    EXPECT_LT(GetTickCount() - start, 2000u);
    const uint32_t second = GetTickCount();
    // A timer left over from the first message, dismissed after one second, would end this one
    // about a second early. The full time shows that it is gone.
    ShowPictureMessage(0, u"After the first");
    EXPECT_GE(GetTickCount() - second, PICTURE_MESSAGE_MS);
}

} // namespace
