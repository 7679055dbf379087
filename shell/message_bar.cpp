/*
 * Draws a three-field status bar and hosts its Go! button. Creating a bar first makes the shared
 * font, brush and pen, because the bar's height is taken from the font. SetField stores a text and
 * invalidates the bar; OnPaint then measures the outer two texts, lets ComputeMessageBoxes divide
 * the width, and draws the fields. A press of the button goes to the main frame.
 */
#include "shell/message_bar.h"

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/window_dc.h"
#include "shell/main_frame.h"
#include "windows/text_output.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<CFont> g_messageBarFontObject;
std::unique_ptr<CBrush> g_messageBarBrushObject;
std::unique_ptr<CPen> g_messageBarPenObject;

constexpr int GO_BUTTON_WIDTH = 24;
// Rows of a bar around its text: 2 above the boxes, 1 below, and the text
// rectangle 3 inside each box edge, moved 1 down.
constexpr int BAR_ROWS_AROUND_TEXT = 9;

} // namespace

CFont* g_messageBarFont = nullptr;
CBrush* g_messageBarBrush = nullptr;
CPen* g_messageBarPen = nullptr;

// Called both at start-up and by each bar's Create, so a second call must leave the existing
// objects alone; the font pointer serves as the mark that they exist.
void CreateMessageBarObjects()
{
    if (g_messageBarFont)
        return;
    g_messageBarFontObject = std::make_unique<CFont>();
    LOGFONT lf;
    lf.lfHeight = 10;
    lf.lfWidth = 4;
    lf.lfWeight = 500;
    std::u16string_view face = u"Ariel";
    face.copy(lf.lfFaceName, face.size());
    g_messageBarFontObject->CreateFontIndirect(lf);
    g_messageBarBrushObject = std::make_unique<CBrush>(RGB(215, 215, 255));
    g_messageBarPenObject = std::make_unique<CPen>(PS_SOLID, 1, RGB(120, 150, 215));
    g_messageBarFont = g_messageBarFontObject.get();
    g_messageBarBrush = g_messageBarBrushObject.get();
    g_messageBarPen = g_messageBarPenObject.get();
}

void DeleteMessageBarObjects()
{
    // The plain pointers are cleared first so that none refers to a deleted object; the null font
    // also lets CreateMessageBarObjects build the set again.
    g_messageBarFont = nullptr;
    g_messageBarBrush = nullptr;
    g_messageBarPen = nullptr;
    g_messageBarFontObject.reset();
    g_messageBarBrushObject.reset();
    g_messageBarPenObject.reset();
}

// A cell of 13 rows gives 22. Without a font, or with a cell under 10 rows, the result is 19.
int MessageBarHeight()
{
    const int cell = g_messageBarFont ? g_messageBarFont->GetTextMetrics().tmHeight : 0;
    return std::max(cell, 10) + BAR_ROWS_AROUND_TEXT;
}

// The outer boxes fit their texts and the middle one takes what is left, with 2 pixels between
// boxes. For width 240, w0 60 and w2 40 the boxes span 2-69, 71-189 and 191-238.
void ComputeMessageBoxes(int width, int height, int w0, int w2, RECT boxes[3])
{
    int top = 2, bottom = height - 1;
    boxes[0] = RECT{2, top, w0 + 9, bottom};
    boxes[1] = RECT{w0 + 11, top, width - w2 - 11, bottom};
    boxes[2] = RECT{width - w2 - 9, top, width - 2, bottom};
}

BEGIN_MESSAGE_MAP(CMessageBar, CControlBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

bool CMessageBar::Create(CWnd* parent)
{
    // Must come before MessageBarHeight, which falls back to its minimum without the font.
    CreateMessageBarObjects();
    if (!CreateBar(parent, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_TOOLTIPS, ID_MESSAGE_BAR, MessageBarHeight()))
        return false;
    RECT client;
    GetClientRect(&client);
    // Created without WS_VISIBLE, the button stays hidden until ShowGoButton(true).
    RECT go{client.right - GO_BUTTON_WIDTH, 1, client.right - 1, MessageBarHeight() - 1};
    if (!m_goButton.Create(u"Go!", WS_CHILD | BS_PUSHBUTTON, go, this, ID_GO_BUTTON))
        return false;
    return true;
}

void CMessageBar::SetField(int index, const std::u16string& text, COLORREF color)
{
    if (index >= 0 && index < 3) {
        m_fields[index] = text;
        m_colors[index] = color;
    }
    // An index outside 0-2 stores nothing, yet the bar is still repainted.
    Invalidate(true);
}

void CMessageBar::ShowGoButton(bool show)
{
    if (!m_goButton.IsWindow())
        return;
    // The place is worked out again from the present client width, which may differ from the width
    // at creation.
    RECT client;
    GetClientRect(&client);
    m_goButton.MoveWindow(client.right - GO_BUTTON_WIDTH, 1, GO_BUTTON_WIDTH - 1, MessageBarHeight() - 2);
    m_goButton.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CMessageBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    CFont* oldFont = dc.SelectObject(g_messageBarFont);
    CBrush* oldBrush = dc.SelectObject(g_messageBarBrush);
    CPen* oldPen = dc.SelectObject(g_messageBarPen);
    // Measured after the bar's font is selected, since the widths depend on it.
    int w0 = MeasureCString(dc, m_fields[0]).cx;
    int w2 = MeasureCString(dc, m_fields[2]).cx;
    RECT boxes[3];
    ComputeMessageBoxes(client.right - client.left, client.bottom - client.top, w0, w2, boxes);
    SetTextPlacement(PLACE_BOTTOM);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < 3; ++i) {
        RECT box = boxes[i];
        box.top += client.top;
        box.bottom += client.top;
        DrawRectangle(dc, box);
        // The text starts 3 pixels inside its box and may reach its border.
        RECT text{box.left + 3, box.top + 3 + 1, box.right - 1, box.bottom - 3 + 1};
        dc.SetTextColor(m_colors[i]);
        DrawPlacedText(dc, text.left, text.bottom, ETO_CLIPPED, &text, m_fields[i]);
    }
    ResetTextPlacement();
    // The previous objects go back in before the DC ends, so the shared ones are not left selected
    // in it.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldFont);
}

BOOL CMessageBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ID_GO_BUTTON) {
        if (g_mainFrame)
            g_mainFrame->CenterOnDisaster();
        return TRUE;
    }
    return CControlBar::OnCommand(wParam, lParam);
}
