#pragma once
// The game's own tool bar: a control bar that paints its buttons itself from
// 8-bit pictures in the game palette, lays them out from size and position
// records and tracks presses with the stylus. The build and terrain tool
// bars derive from it and supply their own painting and hit testing.

#include "graphics/offscreen_bitmap.h"
#include "platform/ui/app.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr int32_t BUTTON_SEPARATOR = 0x1;
constexpr int32_t BUTTON_CHECKBOX = 0x2;
constexpr int32_t BUTTON_CHECKED = 0x10000;
constexpr int32_t BUTTON_PRESSED = 0x20000;
constexpr int32_t BUTTON_DISABLED = 0x40000;

// Palette colours of the button faces and the derived pictures.
constexpr uint8_t BUTTON_FACE_INDEX = 160;
constexpr uint8_t BUTTON_CHECKED_INDEX = 164;

struct ToolButton {
    int32_t id = 0;
    int32_t flags = 0;
    int32_t image = 0;   // place in the picture strip; a separator's width
    int32_t page = 0;
    int32_t* size = nullptr;            // width, height (owned by the bar)
    const int32_t* imageSize = nullptr; // picture width, height (the layout table's)
    int32_t* position = nullptr;        // x, y inside the bar (owned by the bar)
};

// The disabled look: in even rows the second pixel of each pair, in odd rows
// the first, becomes colour 160. The checked look: every pixel of the
// top-left pixel's colour becomes colour 164. Both work on pitch-wide rows.
void MakeDisabledPixels(uint8_t* pixels, int width, int height, int pitch);
void MakeCheckedPixels(uint8_t* pixels, int width, int height, int pitch);

class CMyToolBar : public CToolBar {
public:
    CMyToolBar();
    ~CMyToolBar() override;

    bool LoadButtonImages(int bitmapId);
    // Uses an already made strip (a placeholder where a picture is missing).
    bool SetButtonImages(std::unique_ptr<OffscreenBitmap> strip);
    // One image size and one rectangle (left, top, right, bottom) a button.
    virtual bool SetButtonLayout(const int32_t (*imageSizes)[2], const RECT* rects, int count);
    virtual bool SetButtons(const UINT* ids, int count);

    int GetButtonCount() const { return int(m_buttons.size()); }
    int CommandToIndex(int32_t id) const;
    int32_t GetItemID(int index) const;
    int32_t GetButtonState(int index) const;
    void SetButtonState(int index, int32_t flags);
    ToolButton* GetButton(int index);
    const ToolButton* GetButton(int index) const;
    int GetPressedButton() const { return m_pressedButton; }
    int GetLastPressedButton() const { return m_lastPressedButton; }
    void SetLastPressedButton(int index) { m_lastPressedButton = index; }
    int GetMaxButtonWidth() const { return m_maxButtonWidth; }
    int GetMaxButtonHeight() const { return m_maxButtonHeight; }
    // x of button index's picture in the strip: the widths of those before.
    int PictureX(int index) const;

    virtual RECT GetItemRect(int index) const;
    // A button's rectangle with its picture painted at (left, top) plus its
    // position, as the two game bars lay them out; empty for no button.
    RECT ButtonRectAt(int index, int left, int top) const;
    // The button of a page under a point of the paged bars; -1
    // when none, with outside set when the point lies outside the bar.
    int PagedButtonAt(int x, int y, int page, bool* outside);
    virtual void InvalidateButton(int index);
    virtual int HitTest(int x, int y);
    virtual void PaintBar(CDC& dc);
    void DrawButton(CDC& dc, int x, int y, int index, int32_t flags, int pictureX);

    // The stylus tracking shared by both bars.
    void PressButton(int index);
    // Shows what a pressed button does in the message bar (nothing here).
    virtual void ShowButtonMessage(int index) { (void)index; }
    void TrackStylus(POINT point);
    void ReleaseStylus(bool cancel);

    OffscreenBitmap* NormalImage() { return m_imageNormal.get(); }

    bool Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT id = 0xE800) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnCancelMode();
    void OnSysColorChange();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT key, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();

    // Forwards a key message to the frame (the game's key handling).
    void ForwardToFrame();
    void ReadSystemColors();
    bool HasCapture() const { return CWnd::GetCapture() == this; }

    std::vector<ToolButton> m_buttons;
    int32_t m_pressedButton = -1;
    int32_t m_lastPressedButton = -1;
    int32_t m_maxButtonWidth = 0;
    int32_t m_maxButtonHeight = 0;
    std::unique_ptr<OffscreenBitmap> m_imageNormal;
    std::unique_ptr<OffscreenBitmap> m_imageDisabled;
    std::unique_ptr<OffscreenBitmap> m_imageChecked;
    COLORREF m_colorFace = 0;
    COLORREF m_colorShadow = 0;
    COLORREF m_colorHighlight = 0;
    COLORREF m_colorText = 0;
    COLORREF m_colorFrame = 0;

private:
    void FreeButtons();
};

// A strip of solid placeholder pictures, one colour a button, for bars
// whose picture resource has not been drawn yet.
std::unique_ptr<OffscreenBitmap> MakePlaceholderStrip(const int32_t (*imageSizes)[2], int count);
