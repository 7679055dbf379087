#pragma once
// The Newspaper window: the front page of one of the city's six papers, with
// its masthead, date and price, the lead story's picture and headline, four
// more headlines, the weather and the opinion column. Each story's running
// text is drawn as placeholder lines; a tap on a story opens its whole text
// in the text window. The page scrolls, and the window closes itself after
// a minute without use.

#include "platform/gdi/gdi_types.h"
#include "platform/ui/controls.h"
#include "windows/game_dialog.h"

#include <cstdint>
#include <memory>
#include <string>

class CDC;
class OffscreenBitmap;

constexpr UINT DIALOG_NEWSPAPER = 187;
constexpr UINT NEWSPAPER_SCROLL_BAR = 517;
constexpr UINT NEWSPAPER_CLOSE_BUTTON = 1005;
constexpr UINT_PTR TIMER_NEWSPAPER = 32916;
constexpr UINT NEWSPAPER_CLOSE_MS = 60000;
constexpr int NEWSPAPER_SCROLL_MAX = 350;

// The page's areas: 0 masthead, 1 date line, 2 price, 3 picture, 4 lead
// story, 5 opinion column, 6 weather column, 7-10 the other stories.
constexpr int PAPER_AREAS = 11;
constexpr int PAPER_LAYOUTS = 3;
extern const RECT g_paperRects[PAPER_LAYOUTS][PAPER_AREAS]; // page pixels
extern const int16_t g_paperFontHeights[PAPER_AREAS];
extern const int16_t g_paperAlignments[PAPER_AREAS];      // 0 left, 1 centred, 2 right
extern const int16_t g_storyPictures[68];                 // by story kind: picture 400-411, 0 = random
extern const int16_t g_paperPriceIds[3][5];               // by price row and era
extern const int16_t g_paperNameIds[6];
extern const int16_t g_columnTitleIds[6];
extern const int16_t g_weatherTitleIds[6];
extern const int16_t g_pollLineIds[7];   // by poll problem
extern const int16_t g_columnStoryKinds[6]; // the story of each column style
extern const int16_t g_paperMusic[5];       // the tracks the paper plays

class CNewspaperDialog : public CGameDialog {
public:
    CNewspaperDialog();
    ~CNewspaperDialog() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDestroyDialog() override;

    // The story of a tapped area (4-10) in the text window, seeded as on
    // the page so that its headline is the one printed.
    void ShowStory(int area, int paper);
    // What ShowStory shows: the headline, " -", a line break and the body.
    static std::u16string TappedStoryText(int area, int paper);
    static void BuildStoryHeadline(int slot, std::u16string& out);
    static void BuildStoryBody(int slot, std::u16string& out);

    std::unique_ptr<OffscreenBitmap> m_picture; // loaded at the first paint
    bool m_pictureTried = false;
    int32_t m_paperIndex = 0;   // set by the opener before the run
    int32_t m_scrollOffset = 0; // 0-350 pixels
    CScrollBar m_scrollBar;
    int32_t m_busy = 0;         // a story is being shown

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonUp(UINT flags, POINT point);
    void OnTimer(UINT_PTR id);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);

protected:
    // Every text of the page goes through here (a font of the height, the
    // alignment's format, no word wrapping).
    virtual void DrawPaperText(CDC& dc, const std::u16string& text, RECT r, int height, int alignment);

private:
    uint32_t PageSeed() const;
    RECT AreaOnScreen(int area, int layout) const;
    std::u16string FittedHeadline(CDC& dc, const std::u16string& text, const RECT& r, int height);
    void DrawPaperHeadline(CDC& dc, const std::u16string& text, RECT& r, int height, int alignment);
    void DrawPaperStory(CDC& dc, int area, int slot);
    void DrawColumn(CDC& dc, int area, int slot, int titleId, const std::u16string* lines, int lineCount);
};

// Runs the Newspaper window on a paper (0-5) and waits until it closes.
void RunNewspaperWindow(int paper);

// ---- What the page prints (also used by the tests) -------------------------------------
// "Sunday  d, Month yyyy": the date line.
std::u16string NewspaperDateLine();
// The price era: (start year - 1900) / 50 + years run / 50, 0-4 (a start
// before 1900 counts as the first era).
int NewspaperEra();
std::u16string NewspaperPrice(int paper);
// "The Courier" for the first milestone-level / 2 papers, else the city's
// name before the paper's.
std::u16string NewspaperMasthead(int paper);
// "72° 10mph 15mm".
std::u16string BuildWeatherLine();
// Cuts the text at its last blank until it fits the width in the context's
// current font (a text without blanks that does not fit becomes empty).
std::u16string FitHeadline(CDC& dc, std::u16string text, int width);
// Placeholder lines for a story's text in the rectangle, drawn from the
// story generator's random sequence.
void DrawPlaceholderLines(CDC& dc, RECT r);
