#pragma once
// The message bar at the bottom of the main frame: the current tool with its
// price, the pause mark or disaster or monthly hint, and the weather, each
// in its own box; in disaster mode a Go! button centres the view on the
// disaster.

#include "platform/ui/app.h"
#include "platform/ui/controls.h"

#include <string>

constexpr UINT ID_MESSAGE_BAR = 111;
constexpr UINT ID_GO_BUTTON = 120;
// The bar's height: a field's text rectangle (its box less 3 pixels above
// and below) holds the whole cell of the bar's font.
int MessageBarHeight();

class CFont;
class CBrush;
class CPen;
// The bar's font, brush and pen, made with the first bar.
extern CFont* g_messageBarFont;
extern CBrush* g_messageBarBrush;
extern CPen* g_messageBarPen;

// The three boxes of a bar of client width `width` and height `height`, from
// the widths of the texts of fields 0 and 2.
void ComputeMessageBoxes(int width, int height, int w0, int w2, RECT boxes[3]);

class CMessageBar : public CControlBar {
public:
    bool Create(CWnd* parent);
    // Stores a field's text and colour (indexes 0-2) and repaints the bar.
    void SetField(int index, const std::u16string& text, COLORREF color);
    void ShowGoButton(bool show);

    std::u16string m_fields[3];
    COLORREF m_colors[3] = {0, 0, 0};
    CButton m_goButton;

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The bar's own drawing objects.
void CreateMessageBarObjects();
void DeleteMessageBarObjects();
