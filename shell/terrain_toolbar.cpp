/*
 * Runs the tool bar of the terrain editor: it lays the buttons out on three pages, draws them with
 * the three value sliders, and turns taps into edit tools, sea level steps, zooming, rotation,
 * generator settings or a run of the generator. A tap goes from StylusDown through HitTest, which
 * may turn the page, to PressRadio and then SelectTerrainButton; the base bar's ReleaseStylus
 * finishes most presses later. Slider and switch values live in global variables that are handed
 * to GenerateTerrain. SetUpButtons has to run first, because it creates the button records that
 * the other methods index.
 */
#include "shell/terrain_toolbar.h"

#include "shell/build_toolbar.h"
#include "shell/cursor_preview.h"
#include "shell/file_commands_menu.h"
#include "shell/view_rotation.h"
#include "platform/core/strings.h"
#include "platform/core/tick.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/terrain.h"
#include "simulation/tools.h"

#include <algorithm>

// g_terrainEditTool is the simulation's (simulation/bulldozer.cpp).

namespace {
// Not owned: nothing here deletes the bar, so the pointer has to be replaced or cleared before the
// bar goes away.
CTerrainToolBar* g_terrainToolBar = nullptr;

constexpr int TERRAIN_TAP_DEBOUNCE_MS = 250;
constexpr int SLIDER_TRACK = 40;

// Buttons 0-3 and 6-10 exclude one another. The sea level buttons 4 and 5 between them act once
// and hold no check.
bool IsRadioButton(int b) { return (b >= 0 && b <= 3) || (b >= 6 && b <= TERRAIN_BUTTON_CENTER); }

} // namespace

CTerrainToolBar* GetTerrainToolBar() { return g_terrainToolBar; }
void SetTerrainToolBar(CTerrainToolBar* bar) { g_terrainToolBar = bar; }

int SliderValueAt(int left, int x)
{
    // Both ends are settled first, so the division only sees points 1 to 39 pixels into the track.
    if (x <= left)
        return SLIDER_MAX;
    if (x >= left + SLIDER_TRACK)
        return 0;
    // The value falls as x grows: 20 pixels in gives 30 * 47 / 40 = 35. Less than 10 pixels in,
    // the quotient exceeds 47 (9 pixels give 48), hence the cap.
    return std::min(SLIDER_MAX, (left - x + 50) * SLIDER_MAX / SLIDER_TRACK);
}

// Create uses this height, and so does hit testing while there is no window.
CTerrainToolBar::CTerrainToolBar() { m_fixedHeight = 33; }

// The order of the steps matters: the layout creates the records, SetButtons clears their flags,
// and only then can pages, flags and the starting check be set. A failing step returns false
// before m_setUp is set.
bool CTerrainToolBar::SetUpButtons()
{
    RECT rects[TERRAIN_BUTTONS];
    for (int i = 0; i < TERRAIN_BUTTONS; ++i) {
        const RECT& r = g_terrainButtonRects[i];
        // Painting and GetItemRect add 2 to y again, so a top of 7 in the table is stored as 5 and
        // shown at 7.
        rects[i] = RECT{r.left, r.top - 2, r.right, r.bottom - 2};
    }
    if (!SetButtonLayout(g_terrainButtonImageSizes, rects, TERRAIN_BUTTONS))
        return false;
    UINT ids[TERRAIN_BUTTONS] = {};
    if (!SetButtons(ids, TERRAIN_BUTTONS))
        return false;
    for (int page = 0; page < TERRAIN_PAGES; ++page) {
        // Moves the page's first listed button to x = 0 and the others by the same amount: 120 and
        // 150 become 0 and 30. The shift is read before the inner loop because that loop changes
        // the first button as well.
        const int32_t shift = -m_buttons[size_t(g_terrainPageButtons[page][0])].position[0];
        for (int i = 0; i < g_terrainPageButtonCounts[page]; ++i) {
            ToolButton& b = m_buttons[size_t(g_terrainPageButtons[page][i])];
            b.page = page;
            b.position[0] += shift;
        }
    }
    for (int i = 0; i <= TERRAIN_BUTTON_CENTER; ++i)
        m_buttons[size_t(i)].flags = BUTTON_CHECKBOX;
    // Without the checkbox flag a release does not toggle a check on the sea level buttons.
    m_buttons[4].flags = m_buttons[5].flags = 0;
    for (int i = TERRAIN_BUTTON_COAST; i <= TERRAIN_BUTTON_DONE; ++i)
        m_buttons[size_t(i)].flags = BUTTON_CHECKBOX;
    // The checked button and m_lastPressedButton have to agree, since PressRadio compares a new
    // press with the latter.
    m_buttons[TERRAIN_BUTTON_CENTER].flags |= BUTTON_CHECKED;
    m_lastPressedButton = TERRAIN_BUTTON_CENTER;
    // If the bitmap cannot be loaded, the bar uses plain coloured blocks without labels. Set-up
    // fails only if these cannot be made either.
    if (!LoadImagesAndLabels(TERRAIN_BITMAP_ID) &&
        !SetButtonImages(MakePlaceholderStrip(g_terrainButtonImageSizes, TERRAIN_BUTTONS)))
        return false;
    m_setUp = true;
    return true;
}

bool CTerrainToolBar::LoadImagesAndLabels(int bitmapId)
{
    if (!LoadButtonImages(bitmapId))
        return false;
    // The four labels, in the largest font that fits them into 48 pixels.
    std::u16string labels[4];
    for (int j = 0; j < 4; ++j)
        labels[j] = LoadString(791 + j);
    CDC* dc = m_imageNormal->GetDC();
    CFont font;
    int height = 16, weight = 600;
    // Tries height 16 in weight 600 first, then 15, 14 and so on in weight 400. Height 6 is
    // accepted even if a label is still too wide, so the loop ends.
    for (;; --height, weight = 400) {
        font.CreateFont(height, weight, false, u"Arial");
        CFont* old = dc->SelectObject(&font);
        int widest = 0;
        for (const auto& label : labels)
            widest = std::max<int>(widest, dc->GetTextExtent(label).cx);
        // The font has to leave the DC before the next pass creates it anew.
        dc->SelectObject(old);
        if (widest <= 48 || height <= 6)
            break;
    }
    m_imageNormal->ReleaseDC(dc);
    const int stripWidth = m_imageNormal->GetWidth();
    // The disabled and checked strips were derived before there was any text, so each of the three
    // gets the labels separately. The disabled strip thus shows whole letters, not dithered ones.
    for (OffscreenBitmap* picture : {m_imageNormal.get(), m_imageDisabled.get(), m_imageChecked.get()}) {
        CDC* pdc = picture->GetDC();
        CFont* old = pdc->SelectObject(&font);
        pdc->SetBkMode(TRANSPARENT);
        const unsigned oldAlign = pdc->SetTextAlign(TA_CENTER | TA_TOP);
        for (int j = 0; j < 4; ++j) {
            const int textHeight = pdc->GetTextExtent(labels[j]).cy;
            // The labels are centred 177, 127, 77 and 27 pixels from the strip's right end. A text
            // 15 pixels high starts at row (19 - 15) / 2 + 1 = 3.
            pdc->TextOut(stripWidth + 50 * j - 177, (19 - textHeight) / 2 + 1, labels[j]);
        }
        pdc->SetTextAlign(oldAlign);
        pdc->SelectObject(old);
        picture->ReleaseDC(pdc);
    }
    return true;
}

// Replaces the base rectangle, so that hit testing, invalidation and slider tracking all refer to
// the place where PaintBar draws.
RECT CTerrainToolBar::GetItemRect(int index) const
{
    // Buttons are painted at (3 + x, 2 + y).
    return ButtonRectAt(index, 3, 2);
}

// This has a side effect: a point right of x = 215 that hits no button turns to the next page,
// from the last back to the first, and still returns -1. Call it once for a tap, not merely to ask
// what lies at a point.
int CTerrainToolBar::HitTest(int x, int y)
{
    bool outside = false;
    const int hit = PagedButtonAt(x, y, m_page, &outside);
    // A point on the border outside the inner area returns here, so it cannot turn the page.
    if (outside || hit >= 0)
        return hit;
    if (x > 215) {
        Host().PlaySoundEffect(SOUND_CENTER);
        m_page = (m_page + 1) % m_pageCount;
        if (IsWindow())
            Invalidate(true);
    }
    return -1;
}

// Switches the other radio buttons off before pressing b. The check on b comes from the release,
// which flips it, so b has to be unchecked at the press to end up checked.
void CTerrainToolBar::PressRadio(int b)
{
    if (IsRadioButton(b) && m_lastPressedButton != b) {
        int found = -1;
        for (int i = 0; i < GetButtonCount(); ++i)
            if (i != b && IsRadioButton(i) && (m_buttons[size_t(i)].flags & (BUTTON_CHECKED | BUTTON_PRESSED))) {
                m_buttons[size_t(i)].flags &= ~(BUTTON_CHECKED | BUTTON_PRESSED);
                found = i;
            }
        // If no other radio button was on, b may itself be the checked one, as when the centre
        // tool is tapped again after a zoom button. Clearing its check lets the release set it
        // again.
        if (found >= 0)
            InvalidateButton(found);
        else
            m_buttons[size_t(b)].flags &= ~BUTTON_CHECKED;
    }
    PressButton(b);
}

void CTerrainToolBar::StylusDown(POINT point)
{
    const uint32_t now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps. m_tappedOnce lets the first
    // tap through whatever the tick count is, and a rejected tap does not restart the 250 ms.
    if (m_tappedOnce && uint32_t(now - m_lastTapTime) < uint32_t(TERRAIN_TAP_DEBOUNCE_MS))
        return;
    m_lastTapTime = now;
    m_tappedOnce = true;
    const int b = HitTest(point.x, point.y);
    if (b < 0)
        return;
    // Played before the state is tested, so a tap on a disabled button is heard too.
    Host().PlaySoundEffect(SOUND_CENTER);
    // A disabled button is not pressed and does nothing.
    if (GetButtonState(b) & BUTTON_DISABLED)
        return;
    // The press has to come first, because SelectTerrainButton changes the flags it sets and for
    // some buttons ends the press itself.
    PressRadio(b);
    SelectTerrainButton(b, point);
}

// Null tells DrawSlider that the index is not a slider.
int32_t* CTerrainToolBar::SliderVariable(int b)
{
    switch (b) {
    case TERRAIN_BUTTON_HILLS:
        return &g_terrainHills;
    case TERRAIN_BUTTON_HILLS + 1:
        return &g_terrainWater;
    case TERRAIN_BUTTON_HILLS + 2:
        return &g_terrainTrees;
    default:
        return nullptr;
    }
}

// Sets the value for x and then runs its own message loop, so with a window the call returns only
// when the drag is over. b has to be a slider button, as the value pointer is dereferenced.
void CTerrainToolBar::TrackSlider(int b, int x)
{
    int32_t* value = SliderVariable(b);
    const RECT r = GetItemRect(b);
    auto set = [&](int at) {
        const int v = SliderValueAt(r.left, at);
        if (v != *value) {
            *value = v;
            // Repainted at once, because paint messages would otherwise wait until the queue holds
            // no more stylus moves.
            InvalidateButton(b);
            if (IsWindow())
                UpdateWindow();
        }
    };
    set(x);
    if (!IsWindow())
        return;
    SetCapture();
    for (;;) {
        MSG msg;
        // Timer messages are fetched ahead of the rest, since a steady run of stylus moves would
        // otherwise hold them back.
        if (!PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE) && !PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!WaitMessage())
                break;
            continue;
        }
        // This loop has taken the quit message from the queue, so it is posted again for the outer
        // loop.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) {
            FilterAndDispatch(&msg);
            continue;
        }
        // A lift over the bar still sets the final value. A move or lift addressed to another
        // window only ends the drag.
        if (msg.hwnd != this || msg.message == WM_LBUTTONUP) {
            if (msg.message == WM_LBUTTONUP && msg.hwnd == this)
                set(GET_X_LPARAM(msg.lParam));
            break;
        }
        set(GET_X_LPARAM(msg.lParam));
    }
    ReleaseCapture();
}

// Carries out button b, which a tap has already marked as pressed. The point matters only to the
// sliders. Buttons that act once set their flags to 0, so the later release finds no checkbox flag
// to toggle.
void CTerrainToolBar::SelectTerrainButton(int b, POINT point)
{
    CSimHost& host = Host();
    static const int16_t toolCursors[4] = {12, 13, 14, 15};
    if (b >= 0 && b <= 3) {
        g_terrainEditTool = int16_t(b + 1);
        host.SetCursorId(toolCursors[b]);
    } else if (b == 4 || b == 5) {
        if (b == 4)
            RaiseSeaLevel();
        else
            LowerSeaLevel();
        host.PlaySoundEffect(SOUND_SEA_LEVEL);
        SetButtonState(b, 0);
    } else if (b >= 6 && b <= TERRAIN_BUTTON_CENTER) {
        // The tool numbers skip the two sea level buttons: button 6 is tool 5 and button 10 is
        // tool 9.
        g_terrainEditTool = int16_t(b - 1);
        host.SetCursorId(g_terrainCursorIds[b - 1]);
    } else if (b == TERRAIN_BUTTON_ZOOM_OUT || b == TERRAIN_BUTTON_ZOOM_IN) {
        if (b == TERRAIN_BUTTON_ZOOM_OUT)
            host.ZoomViewOut();
        else
            host.ZoomViewIn();
        host.PaintView();
        // Both buttons are set after either zoom, because leaving one end has to enable its button
        // again. Zooming out ends at level 0, zooming in at double size.
        const bool atOut = host.ViewZoom() == 0 && !host.ViewInDoubleSize();
        SetButtonState(TERRAIN_BUTTON_ZOOM_OUT, atOut ? BUTTON_DISABLED : 0);
        SetButtonState(TERRAIN_BUTTON_ZOOM_IN, host.ViewInDoubleSize() ? BUTTON_DISABLED : 0);
    } else if (b == 13 || b == 14) {
        RotateView(b == 14);
        host.PaintView();
        SetButtonState(b, 0);
    } else if (b == 15) {
        SetButtonState(b, 0);
    } else if (b >= TERRAIN_BUTTON_HILLS && b <= TERRAIN_BUTTON_HILLS + 2) {
        TrackSlider(b, point.x);
    } else if (b == TERRAIN_BUTTON_COAST || b == TERRAIN_BUTTON_RIVER) {
        int32_t& sw = b == TERRAIN_BUTTON_COAST ? g_terrainCoast : g_terrainRiver;
        const bool wasOn = sw != 0;
        sw = wasOn ? 0 : 1;
        // The release toggles the check to match the new value.
        const int32_t flags = GetButtonState(b);
        m_buttons[size_t(b)].flags = wasOn ? (flags | BUTTON_CHECKED) : (flags & ~BUTTON_CHECKED);
    } else if (b == TERRAIN_BUTTON_MAKE) {
        GenerateTerrain(g_terrainCoast, g_terrainRiver, g_terrainHills, g_terrainWater, g_terrainTrees);
        host.RedrawCityView();
        SetButtonState(b, 0);
        // Acts as a tap on the centre tool. Its press takes over from MAKE and its release ends
        // the press, so the real stylus lift finds nothing pressed. The check is then set outright
        // and does not depend on the toggle.
        PressRadio(TERRAIN_BUTTON_CENTER);
        ReleaseStylus(false);
        m_buttons[TERRAIN_BUTTON_CENTER].flags |= BUTTON_CHECKED;
    } else if (b == TERRAIN_BUTTON_DONE) {
        SetButtonState(b, 0);
        // Cancelling gives up the capture and the pressed button before the command runs, so
        // neither lasts into it.
        ReleaseStylus(true);
        RunNewCityCommand();
    }
    host.PreloadToolSound();
}

void CTerrainToolBar::SyncSwitchButtons()
{
    // Any nonzero value becomes 1, the same value a tap on the switch stores.
    g_terrainCoast = g_terrainCoast ? 1 : 0;
    g_terrainRiver = g_terrainRiver ? 1 : 0;
    for (int b : {TERRAIN_BUTTON_COAST, TERRAIN_BUTTON_RIVER}) {
        const bool on = (b == TERRAIN_BUTTON_COAST ? g_terrainCoast : g_terrainRiver) != 0;
        const int32_t flags = GetButtonState(b);
        SetButtonState(b, on ? (flags | BUTTON_CHECKED) : (flags & ~BUTTON_CHECKED));
    }
}

void CTerrainToolBar::ResetTerrainBar()
{
    // No press goes with this call, so the checks and m_lastPressedButton are set by hand below.
    SelectTerrainButton(TERRAIN_BUTTON_CENTER, POINT{});
    for (int b : {0, 1, 2, 3, 6, 7, 8, 9})
        SetButtonState(b, GetButtonState(b) & ~(BUTTON_CHECKED | BUTTON_PRESSED));
    SetButtonState(TERRAIN_BUTTON_CENTER, GetButtonState(TERRAIN_BUTTON_CENTER) | BUTTON_CHECKED);
    m_lastPressedButton = TERRAIN_BUTTON_CENTER;
    CSimHost& host = Host();
    while (host.ViewInDoubleSize() || host.ViewZoom() > 0) {
        const int before = host.ViewZoom();
        const bool doubleBefore = host.ViewInDoubleSize();
        host.ZoomViewOut();
        // A zoom that changed nothing would repeat forever, so the loop gives up here.
        if (host.ViewZoom() == before && host.ViewInDoubleSize() == doubleBefore)
            break;
    }
    if (g_layerFlags[LAYER_UNDERGROUND]) {
        SetUndergroundView(false);
        host.RedrawCityView();
    }
    SetButtonState(TERRAIN_BUTTON_ZOOM_OUT, BUTTON_DISABLED);
    SetButtonState(TERRAIN_BUTTON_ZOOM_IN, 0);
}

// The track takes the left 40 pixels of the item and the picture stands to the right of it. The
// fill grows from right to left, in line with SliderValueAt.
void CTerrainToolBar::DrawSlider(CDC& dc, int index)
{
    const ToolButton* b = GetButton(index);
    int32_t* value = SliderVariable(index);
    if (!b || !value)
        return;
    const RECT r = GetItemRect(index);
    const int gx = r.left + 40;
    static const COLORREF colors[3] = {PALETTERGB(255, 0, 0), PALETTERGB(0, 0, 255), PALETTERGB(0, 255, 0)};
    const int v = *value;
    if (v != 0) {
        // A value of 47 fills all 40 pixels, and 35 fills 35 * 40 / 47 = 29.
        const int from = gx - v * 40 / SLIDER_MAX;
        dc.FillSolidRect(RECT{from, r.top + 5, gx, r.bottom - 1}, colors[index - TERRAIN_BUTTON_HILLS]);
        dc.FillSolidRect(RECT{r.left + 1, r.top + 5, from, r.bottom - 1}, RGB(160, 160, 160));
    }
    dc.FillSolidRect(RECT{gx, r.top + 5, gx + 1, r.top + 5 + (r.bottom - r.top - 6)}, m_colorHighlight);
    dc.FillSolidRect(RECT{r.left + 1, r.bottom - 1, r.left + 40, r.bottom}, m_colorHighlight);
    dc.FillSolidRect(RECT{r.left + 1, r.top + 5, r.left + 2, r.bottom - 1}, m_colorShadow);
    dc.FillSolidRect(RECT{r.left + 1, r.top + 5, r.left + 40, r.top + 6}, m_colorShadow);
    for (int n = 0; n < 8; ++n)
        dc.FillSolidRect(RECT{r.left + 2 + 5 * n, r.top + 2, r.left + 3 + 5 * n, r.top + 5}, m_colorShadow);
    if (m_imageNormal && b->imageSize) {
        const int pw = b->imageSize[0], ph = b->imageSize[1];
        m_imageNormal->Draw(dc, gx + (r.right - pw - gx) / 2 + 10, r.top + (r.bottom - r.top - ph) / 2 + 2, pw, ph,
                            PictureX(index), 0);
    }
}

void CTerrainToolBar::PaintBar(CDC& dc)
{
    for (int i = 0; i < GetButtonCount(); ++i) {
        const ToolButton& b = m_buttons[size_t(i)];
        if (b.page != m_page || !b.position)
            continue;
        // The offsets 3 and 2 have to agree with GetItemRect, or taps would miss what is drawn.
        if (i >= TERRAIN_BUTTON_HILLS && i <= TERRAIN_BUTTON_HILLS + 2)
            DrawSlider(dc, i);
        else
            DrawButton(dc, 3 + b.position[0], 2 + b.position[1], i, b.flags, PictureX(i));
    }
    CPen pen(PS_SOLID, 1, RGB(135, 135, 135));
    CBrush brush(RGB(100, 100, 100));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    // The arrows lie right of x = 215, where HitTest turns the page.
    static const POINT arrows[2][3] = {{{234, 12}, {239, 17}, {234, 21}}, {{229, 12}, {234, 17}, {229, 21}}};
    for (const auto& triangle : arrows)
        dc.Polygon(triangle, 3);
    // GDI objects must not be destroyed while selected, so the old ones go back before pen and
    // brush leave scope.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

BEGIN_MESSAGE_MAP(CTerrainToolBar, CMyToolBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(0x500, OnRepaintRequest)
END_MESSAGE_MAP()

void CTerrainToolBar::OnLButtonDown(UINT, POINT point) { StylusDown(point); }

// Returning TRUE ends the handling of the message, so default processing does not set another
// cursor.
int CTerrainToolBar::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(0);
    Host().SetCursorId(0);
    Host().EraseFootprintHighlight();
    g_stylusOverMap = 3;
    return TRUE;
}

void CTerrainToolBar::OnShowWindow(BOOL show, UINT)
{
    // After default handling, the checks pick up switch values that changed while the bar was
    // hidden. Before set-up there are no buttons to match.
    Default();
    if (show && m_setUp)
        SyncSwitchButtons();
}

LRESULT CTerrainToolBar::OnRepaintRequest(WPARAM, LPARAM sender)
{
    // The message carries the window that sent it, and the bar ignores its own request.
    if (reinterpret_cast<CWnd*>(sender) != this) {
        Invalidate(false);
        UpdateWindow();
    }
    return 0;
}
