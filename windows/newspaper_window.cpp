/*
 * Paints a scrolling front page whose texts are generated afresh rather than stored. Opening the
 * dialog fills the weather and column slots of the global g_newsQueue; painting and tapping then
 * build a slot's text after seeding the shared story generator from the month, the paper and the
 * area. The same seed gives the same draws, so a repaint leaves the page unchanged and a tapped
 * story carries the headline that was printed. The paper index must be set before the modal run,
 * and the generator must be seeded before a story or its placeholder lines are made.
 */
#include "windows/newspaper_window.h"

#include "graphics/offscreen_bitmap.h"
#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/ui/window_dc.h"
#include "simulation/city_state.h"
#include "simulation/events.h"
#include "simulation/news.h"
#include "simulation/random.h"
#include "windows/story_text.h"
#include "windows/text_window.h"
#include "windows/window_host.h"

#include <algorithm>

namespace {

constexpr COLORREF kPaperGrey = RGB(192, 192, 192);
constexpr int PAGE_WIDTH = 240;
constexpr int PAGE_HEIGHT = 320;
constexpr int LINE_STEP = 10;
constexpr int PAGE_STEP = 50;
constexpr int COLUMN_FONT = 12;
constexpr int STORY_CHARS = 2047; // one buffer of a tapped story
constexpr int FIRST_STORY_AREA = 4;
constexpr int LAST_STORY_AREA = 10;
constexpr int STRING_SUNDAY = 375;
constexpr int STRING_THE = 376;
constexpr int STRING_MAYOR_RATED = 353;
// The months take twelve consecutive string ids from here, 33220 to 33231, so a month number can
// simply be added.
constexpr int STRING_MONTH_FIRST = 33220;
constexpr int PAPER_SEED_STEP = 500;
// Area offsets reach at most 10 * 7 = 70, well below PAPER_SEED_STEP, so two papers in the same
// month cannot share a seed through different areas.
constexpr int AREA_SEED_STEP = 7;

// The queue slot each story area shows: 4 lead, 5 column, 6 weather, 7-10.
constexpr int kAreaSlots[] = {0, NEWS_COLUMN_SLOT, NEWS_WEATHER_SLOT, 1, 2, 3, 4};

// The area must be 4-10, since nothing is checked here. Area 7, for example, reads entry 3 and
// gives slot 1.
int SlotOfArea(int area)
{
    return kAreaSlots[area - FIRST_STORY_AREA];
}

// Clamps the index but not the pointer: g_newspapers must be set, which OnInitDialog checks before
// its first call.
const NewspaperRecord& Paper(int paper)
{
    return g_newspapers[std::clamp(paper, 0, NEWSPAPERS - 1)];
}

// A style byte as an index into a table of n (bytes from a file may be anything).
int StyleIndex(uint8_t value, int n)
{
    return value < n ? value : 0;
}

unsigned AlignmentFormat(int alignment)
{
    return alignment == 1 ? DT_CENTER : alignment == 2 ? DT_RIGHT : DT_LEFT;
}

} // namespace

// ---- What the page prints -------------------------------------------------------------

std::u16string NewspaperDateLine()
{
    // The weekday is fixed and only the number varies, from 1 to 7. Start year 1900, year 5,
    // season 2 and month 7 sum to 1914, which leaves 3 and prints day 4.
    const int day = (g_startYear + g_year + g_season + g_month) % 7 + 1;
    const int month = std::clamp<int>(g_month, 0, 11);
    return LoadString(STRING_SUNDAY) + u" " + Utf8ToUtf16(std::to_string(day)) + u", " +
           LoadString(STRING_MONTH_FIRST + month) + u" " + Utf8ToUtf16(std::to_string(g_startYear + g_year));
}

// The two spans are divided separately, so their remainders never add up: a 1949 start after 49
// years is still era 0, while a 1950 start begins in era 1.
int NewspaperEra()
{
    // Integer division truncates toward zero, so a start year before 1850
    // gives a negative era; those cities pay the first era's price.
    const int era = (g_startYear - 1900) / 50 + g_year / 50;
    return std::clamp(era, 0, 4);
}

std::u16string NewspaperPrice(int paper)
{
    return LoadString(g_paperPriceIds[StyleIndex(Paper(paper).priceRow, 3)][NewspaperEra()]);
}

std::u16string NewspaperMasthead(int paper)
{
    const std::u16string name = LoadString(g_paperNameIds[StyleIndex(Paper(paper).name, 6)]);
    // Integer division: at milestone level 5 papers 0 and 1 take this branch, at level 1 none
    // does. No blank is added after STRING_THE, so any gap must come from the string itself.
    if (paper < g_milestoneLevel / 2)
        return LoadString(STRING_THE) + name;
    return g_cityName + u" " + name;
}

std::u16string BuildWeatherLine()
{
    // The temperature is stored 100 too high, which keeps values below zero representable without
    // a sign: 172 prints as 72.
    return Utf8ToUtf16(std::to_string(int(g_temperature) - 100)) + u"\u00B0 " +
           Utf8ToUtf16(std::to_string(g_windSpeed)) + u"mph " + Utf8ToUtf16(std::to_string(g_rainfall)) + u"mm";
}

std::u16string FitHeadline(CDC& dc, std::u16string text, int width)
{
    // The last word goes first, and the width is measured again after each cut. The blank goes
    // with its word, so the text shrinks on every pass and the loop ends.
    while (!text.empty() && dc.GetTextExtent(text).cx > width) {
        const size_t blank = text.rfind(u' ');
        text.resize(blank == std::u16string::npos ? 0 : blank);
    }
    return text;
}

void DrawPlaceholderLines(CDC& dc, RECT r)
{
    if (r.top >= r.bottom)
        return;
    // A line takes 5 pixels, a 3-pixel bar below a 2-pixel gap, so a rectangle 66 high holds 13.
    // Leftover pixels stay blank, and a height under 5 draws nothing.
    const int lines = (r.bottom - r.top) / 5;
    const int cut = (r.right - r.left) * 2 / 3;
    auto line = [&](int k, int left, int right) {
        const int y = r.top + 5 * k;
        dc.Rectangle(left, y + 2, right, y + 5);
    };
    int k = 0;
    while (k < lines) {
        // A paragraph: an indented first line, n full lines, a shorter last.
        const int full = (StoryRandom() & 0x7FFF) % 6;
        // Both random values are drawn before the paragraph's first bar. The mask keeps them
        // non-negative, and the cut > 0 test avoids a modulo by zero in very narrow rectangles. A
        // width of 107 gives a cut of 71, so the last bar is shortened by 0-70 pixels.
        const int shorter = cut > 0 ? (StoryRandom() & 0x7FFF) % cut : 0;
        line(k++, r.left + 13, r.right - 3);
        for (int i = 0; i < full && k < lines; ++i)
            line(k++, r.left + 3, r.right - 3);
        if (k < lines)
            line(k++, r.left + 3, r.right - 3 - shorter);
    }
}

// ---- The window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewspaperDialog, CGameDialog)
ON_WM_LBUTTONUP()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_KEYDOWN()
ON_WM_ERASEBKGND()
ON_WM_VSCROLL()
ON_BN_CLICKED(NEWSPAPER_CLOSE_BUTTON, OnOK)
END_MESSAGE_MAP()

CNewspaperDialog::CNewspaperDialog() : CGameDialog(DIALOG_NEWSPAPER, nullptr) {}

// Defined here because the header only forward-declares OffscreenBitmap, and the unique_ptr needs
// the complete type to delete it.
CNewspaperDialog::~CNewspaperDialog() = default;

void CNewspaperDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, NEWSPAPER_SCROLL_BAR, m_scrollBar);
}

BOOL CNewspaperDialog::OnInitDialog()
{
    // The paper keeps the full-screen handling, then takes its own size.
    CGameDialog::OnInitDialog();
    // Must come before any use of Paper(), which reads through g_newspapers. The dialog ends
    // without starting the timer or touching the news queue.
    if (g_newsUnavailable || !g_newspapers) {
        EndDialog(1);
        return TRUE;
    }
    m_busy = 0;
    m_picture.reset();
    m_pictureTried = false;
    GameWindowHost().StopMusic();
    // Runs before g_pollRanking goes into the column slot below and before OnPaint prints the poll
    // counts.
    TakeOpinionPoll();

    SetDialogSize(PAGE_WIDTH, PAGE_HEIGHT);
    if (CWnd* close = GetDlgItem(NEWSPAPER_CLOSE_BUTTON))
        close->MoveWindow(225, 0, 15, 15);
    m_scrollOffset = 0;
    m_scrollBar.MoveWindow(225, 22, 15, 250);
    m_scrollBar.SetScrollRange(0, NEWSPAPER_SCROLL_MAX);
    m_scrollBar.SetScrollPos(0);
    CenterDialog();

    const NewspaperRecord& paper = Paper(m_paperIndex);
    // These two slots are filled anew at each opening, because the story builders get only a slot
    // number and read the rest from the queue. Column style 3, for example, puts story kind 44 in
    // the column slot.
    g_newsQueue[NEWS_WEATHER_SLOT].kind = 0;
    g_newsQueue[NEWS_WEATHER_SLOT].parameter = g_weatherKind;
    g_newsQueue[NEWS_COLUMN_SLOT].kind = g_columnStoryKinds[StyleIndex(paper.column, 6)];
    g_newsQueue[NEWS_COLUMN_SLOT].parameter = static_cast<uint8_t>(g_pollRanking[0] & 0xFF);

    SetTimer(TIMER_NEWSPAPER, NEWSPAPER_CLOSE_MS);
    GameWindowHost().PlayMusic(g_paperMusic[Random(5)]);
    Invalidate();
    return TRUE;
}

void CNewspaperDialog::OnDestroyDialog()
{
    m_picture.reset();
    KillTimer(TIMER_NEWSPAPER);
    CGameDialog::OnDestroyDialog();
}

// The quotient changes only once every DAYS_PER_MONTH ticks, so reopening a paper before then
// repeats its page as long as g_newsSeed stays. Callers add 7 per area. TappedStoryText, being
// static, repeats this sum and must be kept in step with it.
uint32_t CNewspaperDialog::PageSeed() const
{
    return static_cast<uint32_t>(g_tickCount / DAYS_PER_MONTH + m_paperIndex * PAPER_SEED_STEP + g_newsSeed);
}

// Page coordinates become client coordinates by the vertical offset alone: scrolled by 100, the
// lead story's top of 45 becomes -55. Painting and hit testing both go through here, so they stay
// aligned.
RECT CNewspaperDialog::AreaOnScreen(int area, int layout) const
{
    RECT r = g_paperRects[layout][area];
    r.top -= m_scrollOffset;
    r.bottom -= m_scrollOffset;
    return r;
}

void CNewspaperDialog::BuildStoryHeadline(int slot, std::u16string& out)
{
    ::BuildStoryHeadline(slot, out);
}

void CNewspaperDialog::BuildStoryBody(int slot, std::u16string& out)
{
    ::BuildStoryBody(slot, out);
}

// Text width depends on the selected font, so this font must be the one DrawPaperText creates, or
// a headline could be cut too early or run over its area. The old font is put back before the
// local one is destroyed, as GDI should not delete a selected font.
std::u16string CNewspaperDialog::FittedHeadline(CDC& dc, const std::u16string& text, const RECT& r, int height)
{
    CFont font;
    font.CreateFont(height, 400, false, u"Times New Roman");
    CFont* old = dc.SelectObject(&font);
    std::u16string fitted = FitHeadline(dc, text, r.right - r.left);
    dc.SelectObject(old);
    return fitted;
}

void CNewspaperDialog::DrawPaperText(CDC& dc, const std::u16string& text, RECT r, int height, int alignment)
{
    CFont font;
    font.CreateFont(height, 400, false, u"Times New Roman");
    CFont* old = dc.SelectObject(&font);
    dc.SetBkColor(kPaperGrey);
    // DT_NOPREFIX prints an ampersand as itself instead of underlining the next letter.
    dc.DrawText(text, &r, AlignmentFormat(alignment) | DT_NOPREFIX);
    dc.SelectObject(old);
}

// Moves r.top down by five quarters of the height, so the caller's next text starts below this
// one: 12 advances 15 and 10 advances 12.
void CNewspaperDialog::DrawPaperHeadline(CDC& dc, const std::u16string& text, RECT& r, int height, int alignment)
{
    DrawPaperText(dc, text, r, height, alignment);
    r.top += height * 5 / 4;
}

// The caller seeds the generator first. The headline takes its draws before the placeholder lines
// do, which is what lets TappedStoryText reproduce it from the same seed. In the lead area the
// headline uses all 18 pixels (15 * 5 / 4), so no lines follow.
void CNewspaperDialog::DrawPaperStory(CDC& dc, int area, int slot)
{
    RECT r = AreaOnScreen(area, 0);
    const int height = g_paperFontHeights[area];
    std::u16string headline;
    BuildStoryHeadline(slot, headline);
    DrawPaperHeadline(dc, FittedHeadline(dc, headline, r, height), r, height, g_paperAlignments[area]);
    // One column, plus one for each full 130 pixels: 215 gives two and 107 gives one. Both edges
    // are computed from the full width, so the halves 0-107 and 107-215 meet without a gap.
    const int columns = (r.right - r.left) / 130 + 1;
    const int width = r.right - r.left;
    for (int c = 0; c < columns; ++c)
        DrawPlaceholderLines(dc, RECT{r.left + width * c / columns, r.top, r.left + width * (c + 1) / columns, r.bottom});
}

// Seeds the generator itself, unlike DrawPaperStory. Each printed text takes 15 pixels, so a
// column 98 high with a title, a headline and four lines keeps 8 pixels, room for one placeholder
// bar.
void CNewspaperDialog::DrawColumn(CDC& dc, int area, int slot, int titleId, const std::u16string* lines,
                                  int lineCount)
{
    RECT r = AreaOnScreen(area, 0);
    DrawPaperHeadline(dc, LoadString(titleId), r, COLUMN_FONT, 0);
    SeedStoryRandom(PageSeed() + AREA_SEED_STEP * area);
    std::u16string headline;
    BuildStoryHeadline(slot, headline);
    // A column is narrow: its headline loses words rather than letters.
    DrawPaperHeadline(dc, FittedHeadline(dc, headline, r, COLUMN_FONT), r, COLUMN_FONT, 0);
    for (int i = 0; i < lineCount; ++i)
        DrawPaperHeadline(dc, lines[i], r, COLUMN_FONT, 0);
    DrawPlaceholderLines(dc, r);
}

BOOL CNewspaperDialog::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    dc->FillSolidRect(client, kPaperGrey);
    return TRUE;
}

void CNewspaperDialog::OnPaint()
{
    CPaintDC dc(this);
    const NewspaperRecord& paper = Paper(m_paperIndex);
    const uint32_t seed = PageSeed();
    const int shift = m_scrollOffset;

    // The rules above and below the masthead.
    for (int y : {4, 43}) {
        dc.MoveTo(3, y - shift);
        dc.LineTo(211, y - shift);
    }
    DrawPaperText(dc, NewspaperDateLine(), AreaOnScreen(1, 0), g_paperFontHeights[1], g_paperAlignments[1]);
    DrawPaperText(dc, NewspaperPrice(m_paperIndex), AreaOnScreen(2, 0), g_paperFontHeights[2], g_paperAlignments[2]);
    DrawPaperText(dc, NewspaperMasthead(m_paperIndex), AreaOnScreen(0, 0), g_paperFontHeights[0], g_paperAlignments[0]);

    SeedStoryRandom(seed + AREA_SEED_STEP * 4);
    DrawPaperStory(dc, 4, 0);

    // The lead story's picture, chosen once per opening.
    if (!m_pictureTried) {
        // Set before the load, so a picture that fails to load is not tried again at every
        // repaint.
        m_pictureTried = true;
        SeedStoryRandom(seed + AREA_SEED_STEP * 3);
        const int kind = g_newsQueue[0].kind;
        // Kind 2 gives picture 404. A zero entry or a kind outside the table falls back to a draw
        // from 400-411, seeded for area 3 so that it does not depend on the other stories.
        int picture = kind >= 0 && kind < int(std::size(g_storyPictures)) ? g_storyPictures[kind] : 0;
        if (picture == 0)
            picture = 400 + (StoryRandom() & 0x7FFF) % 12;
        m_picture = std::make_unique<OffscreenBitmap>();
        if (!m_picture->LoadResource(PictureMessageBitmap(picture)))
            m_picture.reset();
    }
    if (m_picture) {
        m_picture->SetColorTableFromAppPalette();
        const RECT r = AreaOnScreen(3, 0);
        m_picture->DrawAt(dc, r.left, r.top);
    }

    // Each story is seeded for its own area, so the drawing order does not affect the texts.
    for (int area = 7; area <= LAST_STORY_AREA; ++area) {
        SeedStoryRandom(seed + AREA_SEED_STEP * area);
        DrawPaperStory(dc, area, SlotOfArea(area));
    }

    const std::u16string weather = BuildWeatherLine();
    DrawColumn(dc, 6, NEWS_WEATHER_SLOT, g_weatherTitleIds[StyleIndex(paper.weatherTitle, 6)], &weather, 1);

    const int column = StyleIndex(paper.column, 6);
    std::u16string lines[4];
    int count = 0;
    // Styles 0-2 add the mayor's rating unless it is zero, styles 3-4 add poll lines, and style 5
    // adds nothing. The poll stops at the first zero count: counts of 40, 25, 0 give two lines.
    if (column <= 2) {
        if (g_mayorApproval != 0)
            lines[count++] = FormatString(STRING_MAYOR_RATED, int(g_mayorApproval));
    } else if (column <= 4) {
        for (int i = 0; i < 4 && g_pollCounts[i] != 0; ++i) {
            const int problem = g_pollRanking[i];
            if (problem >= 0 && problem < int(std::size(g_pollLineIds)))
                lines[count++] = FormatString(g_pollLineIds[problem], int(g_pollCounts[i]));
        }
    }
    DrawColumn(dc, 5, NEWS_COLUMN_SLOT, g_columnTitleIds[column], lines, count);
}

void CNewspaperDialog::OnLButtonUp(UINT flags, POINT point)
{
    if (m_busy)
        return;
    // The layouts differ only in the date line, so areas 4-10 lie where OnPaint drew them with
    // layout 0. Right and bottom edges are exclusive: x = 107 belongs to the right-hand column.
    const int layout = StyleIndex(Paper(m_paperIndex).layout, PAPER_LAYOUTS);
    for (int area = FIRST_STORY_AREA; area <= LAST_STORY_AREA; ++area) {
        const RECT r = AreaOnScreen(area, layout);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
            ShowStory(area, m_paperIndex);
            break;
        }
    }
    CGameDialog::OnLButtonUp(flags, point);
}

// The timer is stopped so that the paper cannot close while the story is up, and a full minute
// starts again afterwards. m_busy turns away further taps until ShowTextWindow returns.
void CNewspaperDialog::ShowStory(int area, int paper)
{
    if (m_busy || area < FIRST_STORY_AREA || area > LAST_STORY_AREA)
        return;
    m_busy = 1;
    KillTimer(TIMER_NEWSPAPER);
    ShowTextWindow(TappedStoryText(area, paper), 0, this);
    m_busy = 0;
    SetTimer(TIMER_NEWSPAPER, NEWSPAPER_CLOSE_MS);
}

std::u16string CNewspaperDialog::TappedStoryText(int area, int paper)
{
    if (area < FIRST_STORY_AREA || area > LAST_STORY_AREA)
        return {};
    const uint32_t seed = static_cast<uint32_t>(g_tickCount / DAYS_PER_MONTH + paper * PAPER_SEED_STEP + g_newsSeed +
                                                area * AREA_SEED_STEP);
    const int slot = SlotOfArea(area);
    std::u16string story, body;
    // The headline and the body each start from the same seed, so the number of draws the headline
    // takes has no influence on the body. The headline is not fitted to a width here, so words cut
    // on the page reappear.
    SeedStoryRandom(seed);
    BuildStoryHeadline(slot, story);
    story += u" -\n";
    SeedStoryRandom(seed);
    BuildStoryBody(slot, body);
    // The joined story is kept within the text window's buffer.
    return (story + body).substr(0, STORY_CHARS);
}

void CNewspaperDialog::OnTimer(UINT_PTR id)
{
    if (id != TIMER_NEWSPAPER)
        return;
    // A window timer repeats until it is killed, so it is stopped before the dialog closes.
    KillTimer(TIMER_NEWSPAPER);
    m_busy = 0;
    OnOK();
}

void CNewspaperDialog::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    int pos = m_scrollOffset;
    switch (code) {
    case SB_LINEUP: pos -= LINE_STEP; break;
    case SB_LINEDOWN: pos += LINE_STEP; break;
    case SB_PAGEUP: pos -= PAGE_STEP; break;
    case SB_PAGEDOWN: pos += PAGE_STEP; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = int(position); break;
    default: break;
    }
    // A page down from 340 asks for 390 and stops at 350.
    m_scrollOffset = std::clamp(pos, 0, NEWSPAPER_SCROLL_MAX);
    m_scrollBar.SetScrollPos(m_scrollOffset);
    // Dragging the thumb updates the offset but not the picture; the repaint comes with
    // SB_THUMBPOSITION on release. SB_ENDSCROLL changes nothing, so it needs none.
    if (code != SB_THUMBTRACK && code != SB_ENDSCROLL)
        Invalidate(true);
}

// The arrow keys scroll by a page step of 50 pixels, and any other key closes the paper.
void CNewspaperDialog::OnKeyDown(UINT key, UINT, UINT)
{
    switch (key) {
    case VK_LEFT:
    case VK_UP: OnVScroll(SB_PAGEUP, 0, &m_scrollBar); break;
    case VK_RIGHT:
    case VK_DOWN: OnVScroll(SB_PAGEDOWN, 0, &m_scrollBar); break;
    default: OnOK(); break;
    }
}

void RunNewspaperWindow(int paper)
{
    CNewspaperDialog dialog;
    // Set before DoModal, because OnInitDialog already reads the paper's style through it.
    dialog.m_paperIndex = std::clamp(paper, 0, NEWSPAPERS - 1);
    dialog.DoModal();
}
