/*
 * Drives the paged building toolbar and the demand strip beneath it. A tap enters StylusDown,
 * which finds the button, releases the other tool buttons and then either calls SelectTool at once
 * or, for a group with several items, lets HoldGroupButton tell a quick tap from a hold that opens
 * a menu. SelectTool records the tool, moves the view, opens windows or flips map layers. Layer
 * flags are global and come in two sets, surface and underground. Code that changes view must flip
 * the underground flag first and call SwapLayerSets afterwards.
 */
#include "shell/build_toolbar.h"

#include "shell/cursor_preview.h"
#include "shell/main_frame.h"
#include "shell/menu_commands.h"
#include "shell/shared_resources.h"
#include "shell/view_rotation.h"
#include "platform/core/tick.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/tools.h"

#include <algorithm>

// Row 0 keeps the surface view's layer flags, row 1 the underground view's. SwapLayerSets saves
// the set being left in one row and loads the other.
int32_t g_savedLayerFlags[2][LAYER_COUNT] = {{0, 1, 1, 1, 1}, {0, 0, 1, 0, 0}};

namespace {
CBuildToolBar* g_buildToolBar = nullptr;

// The buttons of which only one may be down at a time; PressToolButton and CheckCurrentToolButton
// rely on this test to leave zoom, layer and window buttons alone.
bool IsToolButton(int b) { return (b >= 0 && b <= BUILD_BUTTON_QUERY) || b == BUILD_BUTTON_CENTER; }
} // namespace

CBuildToolBar* GetBuildToolBar() { return g_buildToolBar; }
void SetBuildToolBar(CBuildToolBar* bar) { g_buildToolBar = bar; }

// Moves each table rectangle 31 right and 3 up without changing its size: a corner at (0, 3)
// becomes (31, 0).
void MakeBuildButtonRects(RECT out[BUILD_BUTTONS])
{
    for (int i = 0; i < BUILD_BUTTONS; ++i) {
        const RECT& r = g_buildButtonRects[i];
        out[i] = RECT{r.left + 31, r.top - 3, r.right + 31, r.bottom - 3};
    }
}

// Groups from bulldoze to query have the same number as their button; the centre tool is mapped
// apart. Gives -1 for a group without a button.
int BuildButtonOfToolGroup(int group)
{
    if (group >= TOOL_BULLDOZE && group <= TOOL_QUERY)
        return group;
    return group == TOOL_CENTER ? BUILD_BUTTON_CENTER : -1;
}

// Names the tool a quick tap on the button would pick, or gives an empty text for a button that
// stands for no tool group.
std::u16string BuildButtonMessage(int button, const int32_t rememberedItems[15])
{
    // There is no table from button to group, so the mapping is searched backwards; the loop stops
    // at the first match.
    int group = -1;
    for (int g = 0; g < TOOL_GROUPS && group < 0; ++g)
        if (BuildButtonOfToolGroup(g) == button)
            group = g;
    if (group < 0)
        return std::u16string();
    // Groups from 15 up have no quick-tap entry, so their name is that of item 0.
    int item = 0;
    if (group < 15) {
        // A quick-tap entry of -1 means the group's current item, -2 the item remembered by the
        // bar, and other values are the item itself. HoldGroupButton reads the table in the same
        // way.
        const int quick = g_buildQuickTapItems[group];
        item = quick == -1 ? g_toolItem[group] : quick == -2 ? rememberedItems[group] : quick;
    }
    if (item < 0 || item >= TOOL_ITEMS)
        return std::u16string();
    return g_toolItemNames[group][item];
}

// Scales a demand of 2000 to 29 pixels. Division drops the fraction towards zero, so 1000 gives
// 14, -1000 gives -14, and anything from -68 to 68 gives no bar.
int DemandBarLength(int demand) { return demand * 29 / 2000; }

void DrawDemandStrip(CDC& dc, const int16_t demand[3], COLORREF textColor)
{
    dc.FillSolidRect(RECT{0, 29, 240, 64}, RGB(155, 155, 155));
    static const COLORREF colors[3] = {PALETTERGB(0, 255, 0), PALETTERGB(0, 0, 255), PALETTERGB(233, 233, 74)};
    for (int k = 0; k < 3; ++k) {
        const int b = DemandBarLength(demand[k]);
        if (b == 0)
            continue;
        // Each of the three demands has 80 of the 240 columns. The bars keep clear of columns 35
        // to 45 of their share, where the letter is centred at 40.
        const int shift = 80 * k;
        const RECT bar = b > 0 ? RECT{35 - b + shift, 30, 35 + shift, 35} : RECT{45 + shift, 30, 45 - b + shift, 35};
        dc.FillSolidRect(bar, colors[k]);
    }
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
    const COLORREF oldColor = dc.SetTextColor(textColor);
    // Stays null when the system font is not loaded; the text then uses the font already in the DC
    // and there is nothing to put back.
    CFont* oldFont = g_systemFont.IsValid() ? dc.SelectObject(&g_systemFont) : nullptr;
    dc.TextOut(40, 28, u"R");
    dc.TextOut(120, 28, u"C");
    dc.TextOut(200, 28, u"I");
    dc.SetTextColor(RGB(255, 0, 0));
    dc.TextOut(2, 27, u"-");
    dc.TextOut(236, 27, u"+");
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.SetTextColor(oldColor);
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
}

int DemandStripBottom()
{
    // The letters stand from row 28 down, a cell of the system font, and
    // one row is left below them.
    const int cell = g_systemFont.IsValid() ? g_systemFont.GetTextMetrics().tmHeight : 10;
    // With the fallback cell of 10 this is 39.
    return 28 + cell + 1;
}

CBuildToolBar::CBuildToolBar()
{
    // The height is measured here, once, so the system font should be loaded before the bar is
    // constructed; otherwise the fallback cell is used.
    m_fixedHeight = DemandStripBottom();
    m_groupMenu.LoadMenu(BUILD_GROUP_MENU_ID);
    ResetRememberedItems();
}

// Groups from residential to industrial start with item 1, the others with item 0. The name is
// stored beside the number because GroupPopup finds the item to check by its text.
void CBuildToolBar::ResetRememberedItems()
{
    for (int g = 0; g < 15; ++g) {
        m_groupItem[g] = (g >= TOOL_RES && g <= TOOL_IND) ? 1 : 0;
        m_groupItemName[g] = g_toolItemNames[g][m_groupItem[g]];
    }
}

bool CBuildToolBar::SetButtonLayout(const int32_t (*imageSizes)[2], const RECT* rects, int count)
{
    if (IsWindow())
        Invalidate(true);
    return CMyToolBar::SetButtonLayout(imageSizes, rects, count);
}

bool CBuildToolBar::SetButtons(const UINT* ids, int count)
{
    const bool ok = CMyToolBar::SetButtons(ids, count);
    // The page must be set before the shift below, which picks out buttons by page.
    for (int i = 0; i < std::min(count, GetButtonCount()); ++i)
        m_buttons[size_t(i)].page = g_buildButtonPages[i];
    // Every page starts where page 0 does: pages are shifted from the last,
    // so that each is measured against its first button's own place.
    if (!m_buttons.empty() && m_buttons[0].position) {
        const int32_t x0 = m_buttons[0].position[0];
        for (int page = BUILD_PAGES - 1; page > 0; --page) {
            const int firstIndex = g_buildPageFirstButtons[page];
            // The shift is worked out before any button of the page moves. If page 0 starts at 31
            // and this page's first button lies at 271, every button of the page moves by -240.
            const int32_t shift = x0 - m_buttons[size_t(firstIndex)].position[0];
            for (int i = 0; i < GetButtonCount(); ++i)
                if (m_buttons[size_t(i)].page == page && m_buttons[size_t(i)].position)
                    m_buttons[size_t(i)].position[0] += shift;
        }
    }
    if (IsWindow())
        Invalidate(true);
    return ok;
}

bool CBuildToolBar::SetUpButtons()
{
    RECT rects[BUILD_BUTTONS];
    MakeBuildButtonRects(rects);
    if (!SetButtonLayout(g_buildButtonImageSizes, rects, BUILD_BUTTONS))
        return false;
    // All ids are 0: a press is acted on by button index in SelectTool, not by a command id.
    UINT ids[BUILD_BUTTONS] = {};
    if (!SetButtons(ids, BUILD_BUTTONS))
        return false;
    for (int i = 0; i <= BUILD_BUTTON_QUERY; ++i)
        m_buttons[size_t(i)].flags = BUTTON_CHECKBOX;
    for (int i = 22; i <= 26; ++i)
        m_buttons[size_t(i)].flags = BUTTON_CHECKBOX;
    // The centre tool is the starting tool; the check, m_lastPressedButton and g_currentToolGroup
    // must all agree on it.
    m_buttons[BUILD_BUTTON_CENTER].flags = BUTTON_CHECKBOX | BUTTON_CHECKED;
    // Layer buttons run opposite to the layers: layer i belongs to button BUILD_BUTTON_UNDERGROUND
    // - i. The same subtraction is used wherever the two are matched.
    for (int i = BUILD_BUTTON_LAYER_FIRST; i <= BUILD_BUTTON_UNDERGROUND; ++i)
        m_buttons[size_t(i)].flags = BUTTON_CHECKBOX | (g_layerFlags[BUILD_BUTTON_UNDERGROUND - i] ? BUTTON_CHECKED : 0);
    // These start disabled, so a tap on them only gets the refusal sound until EnableButton or
    // ResetButtons clears the flag.
    for (int i : {2, 5, 19})
        m_buttons[size_t(i)].flags |= BUTTON_DISABLED;
    m_lastPressedButton = BUILD_BUTTON_CENTER;
    g_currentToolGroup = TOOL_CENTER;
    // A missing bitmap does not fail the setup by itself: placeholder pictures of the same sizes
    // take its place.
    if (!LoadButtonImages(BUILD_BITMAP_ID))
        return SetButtonImages(MakePlaceholderStrip(g_buildButtonImageSizes, BUILD_BUTTONS));
    return true;
}

RECT CBuildToolBar::GetItemRect(int index) const
{
    // Buttons are painted at (3 + x, 1 + y).
    return ButtonRectAt(index, 3, 1);
}

// Not a pure query: a tap inside the bar that hits no button turns the page, forward right of
// column 120 and back otherwise.
int CBuildToolBar::HitTest(int x, int y)
{
    bool outside = false;
    const int hit = PagedButtonAt(x, y, m_page, &outside);
    if (outside || hit >= 0)
        return hit;
    // Adding m_pageCount - 1 steps back without going negative: with 3 pages, page 0 goes to (0 +
    // 2) % 3 = 2.
    m_page = x > 120 ? (m_page + 1) % m_pageCount : (m_page + m_pageCount - 1) % m_pageCount;
    if (IsWindow())
        Invalidate(true);
    // A page turn counts as a tap on the centre button, so StylusDown goes on to select the centre
    // tool.
    return BUILD_BUTTON_CENTER;
}

// Buttons without a tool name leave the message field as it is.
void CBuildToolBar::ShowButtonMessage(int index)
{
    const std::u16string text = BuildButtonMessage(index, m_groupItem);
    if (!text.empty() && g_mainFrame)
        g_mainFrame->SetMessageField(0, text);
}

// Keeps the tool buttons exclusive: the others lose their check and press before this one is
// pressed. Buttons outside the tool set go straight to PressButton.
void CBuildToolBar::PressToolButton(int b)
{
    if (IsToolButton(b) && m_lastPressedButton != b) {
        int found = -1;
        for (int i = 0; i < GetButtonCount(); ++i) {
            if (i == b || !IsToolButton(i))
                continue;
            if (m_buttons[size_t(i)].flags & (BUTTON_CHECKED | BUTTON_PRESSED)) {
                m_buttons[size_t(i)].flags &= ~(BUTTON_CHECKED | BUTTON_PRESSED);
                found = i;
            }
        }
        if (found >= 0)
            InvalidateButton(found);
        else
            m_buttons[size_t(b)].flags &= ~BUTTON_CHECKED;
    }
    PressButton(b);
}

// Ends a press without waiting for the stylus to come up: capture, pressed flag and
// m_pressedButton are all cleared. The checked flag stays, so a chosen tool still shows as chosen.
void CBuildToolBar::CancelPress(int b)
{
    if (HasCapture())
        ReleaseCapture();
    if (ToolButton* button = GetButton(b))
        button->flags &= ~BUTTON_PRESSED;
    InvalidateButton(b);
    m_pressedButton = -1;
}

void CBuildToolBar::StylusDown(POINT point)
{
    const uint32_t now = GetTickCount();
    // Drops a second tap that follows too soon. The unsigned difference survives a wrap of the
    // tick count: from 0xFFFFFFFB to 5 is 10 ms. m_tappedOnce lets the first tap through, since
    // there is no earlier time to compare with.
    if (m_tappedOnce && uint32_t(now - m_lastTapTime) < uint32_t(BUILD_TAP_DEBOUNCE_MS))
        return;
    m_lastTapTime = now;
    m_tappedOnce = true;
    const int b = HitTest(point.x, point.y);
    if (b < 0)
        return;
    // A disabled button only answers with the refusal sound.
    if (GetButtonState(b) & BUTTON_DISABLED) {
        Host().PlaySoundEffect(SOUND_TOOL_FAILED);
        return;
    }
    PressToolButton(b);
    Host().PlaySoundEffect(SOUND_CENTER);
    // Buttons from the sign on have no item menu and act at once; those before it are tool groups
    // and go through the hold below.
    if (b >= BUILD_BUTTON_SIGN) {
        SelectTool(b, 0);
        // Sign, query and centre remain checked as the current tool. For the other buttons
        // SelectTool sets the state where it is needed.
        if (b < 17 || b == BUILD_BUTTON_CENTER) {
            m_buttons[size_t(b)].flags |= BUTTON_CHECKED;
            CancelPress(b);
        }
        return;
    }
    HoldGroupButton(b, point);
}

// Returns true only if the stylus comes up within BUILD_HOLD_MS. It runs a message loop of its
// own, so other handlers can run while the caller is still in the middle of a press.
bool CBuildToolBar::WaitForRelease()
{
    const uint32_t deadline = GetTickCount() + BUILD_HOLD_MS;
    // The signed difference keeps the comparison right when the tick count wraps between now and
    // the deadline.
    while (int32_t(deadline - GetTickCount()) > 0) {
        MSG msg;
        // Every message is taken (a timer message of another window left in
        // the queue would keep the wait from ever sleeping); the hold ends
        // with the stylus coming up on the bar.
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_LBUTTONUP && (msg.hwnd == this || !IsWindow()))
                return true;
            // The quit message has been taken from the queue here, so it is posted again for the
            // outer message loop to see.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(int(msg.wParam));
                return false;
            }
            FilterAndDispatch(&msg);
            continue;
        }
        if (!WaitMessage(true, deadline))
            return false;
    }
    return false;
}

void CBuildToolBar::HoldGroupButton(int b, POINT point)
{
    // Keeps OnMouseMove from reaching the base class while the nested loops dispatch messages.
    m_holding = 1;
    if (WaitForRelease()) {
        int item = g_buildQuickTapItems[b];
        if (item == -1)
            item = g_toolItem[b];
        else if (item == -2) {
            // Only a group that reuses its remembered item is checked here, before SelectTool
            // runs.
            m_buttons[size_t(b)].flags |= BUTTON_CHECKED;
            item = m_groupItem[b];
        }
        SelectTool(b, item);
        ReleaseStylus(false);
    } else {
        CMenu* popup = GroupPopup(b);
        POINT screen = point;
        if (IsWindow())
            ClientToScreen(&screen);
        // TPM_RETURNCMD makes the menu return the chosen command instead of sending it; 0 means
        // nothing was picked, and the group's remembered item is selected below.
        const UINT chosen = popup ? UINT(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, screen.x + 3, screen.y + 3,
                                                               IsWindow() ? this : nullptr))
                                  : 0;
        // Posted, so the command runs through OnCommand once this press is over and m_holding is
        // clear. Without a window there is no queue to post to and it runs directly.
        if (chosen != 0 && IsWindow())
            PostMessage(WM_COMMAND, WPARAM(chosen), 0);
        else if (chosen != 0)
            RunBuildMenuCommand(chosen);
        else
            SelectTool(b, m_groupItem[b]);
        m_buttons[size_t(b)].flags |= BUTTON_CHECKED;
        CancelPress(b);
    }
    m_holding = 0;
}

CMenu* CBuildToolBar::GroupPopup(int group)
{
    if (group < 0 || group >= 15)
        return nullptr;
    CMenu* popup = m_groupMenu.GetSubMenu(group);
    if (!popup)
        return nullptr;
    // Checks are set afresh at each opening, as the remembered item may have changed. Only the
    // first 32 characters of the menu text are compared.
    for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
        CString text;
        popup->GetMenuString(UINT(i), text, MF_BYPOSITION);
        const std::u16string name(text.substr(0, 32));
        popup->CheckMenuItem(UINT(i), MF_BYPOSITION | (name == m_groupItemName[group] ? MF_CHECKED : MF_UNCHECKED));
    }
    return popup;
}

// Zoom out is disabled at zoom 0 outside double size, zoom in while in double size. Enabling a
// button here sets its state to 0, which clears its other flags too.
void CBuildToolBar::UpdateZoomButtons()
{
    CSimHost& host = Host();
    SetButtonState(BUILD_BUTTON_ZOOM_OUT, host.ViewZoom() == 0 && !host.ViewInDoubleSize()
                                              ? (GetButtonState(BUILD_BUTTON_ZOOM_OUT) | BUTTON_DISABLED)
                                              : 0);
    SetButtonState(BUILD_BUTTON_ZOOM_IN, host.ViewInDoubleSize() ? (GetButtonState(BUILD_BUTTON_ZOOM_IN) | BUTTON_DISABLED)
                                                                 : 0);
}

// Here a is a button index, which for the first 15 buttons is also the tool group; i is the item
// and matters only for those groups.
void CBuildToolBar::SelectTool(int a, int i)
{
    CSimHost& host = Host();
    if (a >= 0 && a < 15 && i >= 0 && i < TOOL_ITEMS) {
        // Building items above 4 are remembered as 4, while g_toolItem below keeps the real one:
        // for i = 7 the bar remembers 4 and the tool uses 7.
        m_groupItem[a] = (a == TOOL_BUILDINGS && i > 4) ? 4 : i;
        m_groupItemName[a] = g_toolItemNames[a][m_groupItem[a]];
    }
    // Stays -1 for buttons that choose no tool, so zooming, turning or changing layers leaves the
    // cursor as it was.
    int cursor = -1;
    if (a >= 0 && a < 15) {
        g_toolItem[a] = int16_t(i);
        g_currentToolGroup = int16_t(a);
        cursor = (a == TOOL_STREAM && i == 1) ? CURSOR_WATER : g_toolCursorIds[a];
        if (a == TOOL_BUILDINGS)
            SetButtonState(BUILD_BUTTON_CENTER, GetButtonState(BUILD_BUTTON_CENTER) & ~BUTTON_CHECKED);
    } else if (a == BUILD_BUTTON_SIGN) {
        g_currentToolGroup = TOOL_SIGN;
        cursor = g_toolCursorIds[TOOL_SIGN];
    } else if (a == BUILD_BUTTON_QUERY) {
        g_currentToolGroup = TOOL_QUERY;
        cursor = g_toolCursorIds[TOOL_QUERY];
    } else if (a == BUILD_BUTTON_ROTATE_CCW || a == BUILD_BUTTON_ROTATE_CW) {
        RotateView(a == BUILD_BUTTON_ROTATE_CW);
        host.PaintView();
        SetButtonState(a, 0);
    } else if (a == BUILD_BUTTON_ZOOM_OUT) {
        host.ZoomViewOut();
        host.PaintView();
        // The button is disabled as soon as the view reaches its limit, and the opposite zoom
        // button is enabled again when the view has just left the other limit.
        if (host.ViewZoom() == 0 && !host.ViewInDoubleSize())
            SetButtonState(a, BUTTON_DISABLED);
        else {
            SetButtonState(a, 0);
            if (host.ViewZoom() == 2 && !host.ViewInDoubleSize())
                SetButtonState(BUILD_BUTTON_ZOOM_IN, 0);
        }
    } else if (a == BUILD_BUTTON_ZOOM_IN) {
        host.ZoomViewIn();
        host.PaintView();
        if (host.ViewInDoubleSize())
            SetButtonState(a, BUTTON_DISABLED);
        else {
            SetButtonState(a, 0);
            if (host.ViewZoom() == 1)
                SetButtonState(BUILD_BUTTON_ZOOM_OUT, 0);
        }
    } else if (a == BUILD_BUTTON_CENTER) {
        g_currentToolGroup = TOOL_CENTER;
        cursor = g_toolCursorIds[TOOL_CENTER];
    } else if (a >= 22 && a <= 26) {
        ShellWindows().openInfoWindow(g_buildInfoWindowIds[a - 22]);
    } else if (a == BUILD_BUTTON_BUDGET) {
        RunBudgetFromMenu();
        SetButtonState(a, 0);
    } else if (a >= BUILD_BUTTON_LAYER_FIRST && a <= BUILD_BUTTON_UNDERGROUND) {
        const int layer = BUILD_BUTTON_UNDERGROUND - a;
        g_layerFlags[layer] = g_layerFlags[layer] ? 0 : 1;
        // The flag has already been flipped, as SwapLayerSets requires. Passing false leaves the
        // check of the tapped button alone.
        if (layer == LAYER_UNDERGROUND)
            SwapLayerSets(this, false);
        host.RedrawCityView();
    } else if (a == 33) {
        SetButtonState(a, 0);
    }
    if (cursor >= 0)
        host.SetCursorId(cursor);
    host.UpdateMessageBar();
    host.PreloadToolSound();
    // Comes last because it may change the layers and redraw the city for the tool just chosen.
    if (a >= 0 && a < 15)
        ApplyAutomaticUnderground(a, i);
}

void CBuildToolBar::ApplyAutomaticUnderground(int group, int item)
{
    int want;
    // These tools work in either view, so the current one is kept.
    if (group == TOOL_BULLDOZE || (group == TOOL_WATER && item == 1) || (group == TOOL_RR && (item == 3 || item == 4)))
        return;
    // Water item 0 and rail item 1 bring up the underground view; every remaining tool returns to
    // the surface.
    if ((group == TOOL_WATER && item == 0) || (group == TOOL_RR && item == 1))
        want = 1;
    else
        want = 0;
    if ((g_layerFlags[LAYER_UNDERGROUND] != 0) == (want != 0))
        return;
    g_layerFlags[LAYER_UNDERGROUND] = want;
    SwapLayerSets(this, true);
    Host().RedrawCityView();
}

// Expects g_layerFlags[LAYER_UNDERGROUND] to hold the new view already. On entering the
// underground, entered is 1: the surface flags go into row 0 and row 1 is loaded. With a null bar
// the flags are still swapped and only the buttons are skipped.
void SwapLayerSets(CBuildToolBar* bar, bool setButton)
{
    const int entered = g_layerFlags[LAYER_UNDERGROUND] ? 1 : 0;
    auto setChecked = [bar](int button, bool on) {
        if (!bar)
            return;
        const int32_t flags = bar->GetButtonState(button);
        bar->SetButtonState(button, on ? (flags | BUTTON_CHECKED) : (flags & ~BUTTON_CHECKED));
    };
    if (setButton)
        setChecked(BUILD_BUTTON_UNDERGROUND, entered != 0);
    for (int layer = LAYER_ZONES; layer <= LAYER_BUILDINGS; ++layer) {
        g_savedLayerFlags[1 - entered][layer] = g_layerFlags[layer];
        const int32_t value = g_savedLayerFlags[entered][layer];
        // Layers that are the same in both sets keep their flag and their button untouched.
        if (value != g_layerFlags[layer]) {
            g_layerFlags[layer] = value;
            setChecked(BUILD_BUTTON_UNDERGROUND - layer, value != 0);
        }
    }
}

// Does nothing if the view is already the one asked for, since a second swap would store one
// view's flags as the other's. The city view is not redrawn here.
void SetUndergroundView(bool on)
{
    if ((g_layerFlags[LAYER_UNDERGROUND] != 0) == on)
        return;
    g_layerFlags[LAYER_UNDERGROUND] = on ? 1 : 0;
    SwapLayerSets(GetBuildToolBar(), true);
}

void CBuildToolBar::ResetButtons(bool resetLayers)
{
    // Clears tool checks as well; the zoom limits and layer checks are rebuilt below, but the
    // current tool's check comes back only through CheckCurrentToolButton.
    for (ToolButton& b : m_buttons)
        if (!(b.flags & BUTTON_SEPARATOR))
            b.flags &= ~(BUTTON_CHECKED | BUTTON_PRESSED | BUTTON_DISABLED);
    CSimHost& host = Host();
    if (host.ViewZoom() == 0 && !host.ViewInDoubleSize() && GetButton(BUILD_BUTTON_ZOOM_OUT))
        m_buttons[BUILD_BUTTON_ZOOM_OUT].flags |= BUTTON_DISABLED;
    if (host.ViewInDoubleSize() && GetButton(BUILD_BUTTON_ZOOM_IN))
        m_buttons[BUILD_BUTTON_ZOOM_IN].flags |= BUTTON_DISABLED;
    // Back to the surface with all layers shown. This must come before the layer buttons are set
    // from the flags.
    if (resetLayers) {
        g_layerFlags[LAYER_UNDERGROUND] = 0;
        for (int layer = LAYER_ZONES; layer <= LAYER_BUILDINGS; ++layer)
            g_layerFlags[layer] = 1;
    }
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        if (ToolButton* b = GetButton(BUILD_BUTTON_UNDERGROUND - layer))
            b->flags = g_layerFlags[layer] ? (b->flags | BUTTON_CHECKED) : (b->flags & ~BUTTON_CHECKED);
    if (IsWindow()) {
        Invalidate(true);
        UpdateWindow();
    }
}

void CBuildToolBar::CheckCurrentToolButton()
{
    const int current = BuildButtonOfToolGroup(g_currentToolGroup);
    for (int i = 0; i < GetButtonCount(); ++i)
        if (IsToolButton(i)) {
            const int32_t flags = GetButtonState(i);
            SetButtonState(i, i == current ? (flags | BUTTON_CHECKED) : (flags & ~BUTTON_CHECKED));
        }
    // Keeps PressToolButton's comparison in step when the tool was changed from outside the bar.
    if (current >= 0)
        m_lastPressedButton = current;
}

// Repaints only the strip, so a change in demand does not redraw the buttons.
void CBuildToolBar::InvalidateDemandStrip()
{
    if (!IsWindow())
        return;
    RECT strip{0, 29, 240, DemandStripBottom()};
    InvalidateRect(&strip, true);
}

// Changes the disabled flag alone, so a check on the button survives.
void CBuildToolBar::EnableButton(int index, bool enable)
{
    const int32_t flags = GetButtonState(index);
    SetButtonState(index, enable ? (flags & ~BUTTON_DISABLED) : (flags | BUTTON_DISABLED));
}

void CBuildToolBar::PaintBar(CDC& dc)
{
    for (int i = 0; i < GetButtonCount(); ++i) {
        const ToolButton& b = m_buttons[size_t(i)];
        if (b.page != m_page || (b.flags & BUTTON_SEPARATOR) || !b.position)
            continue;
        // The offset (3, 1) must match GetItemRect, or buttons would be drawn away from where they
        // are reported.
        DrawButton(dc, 3 + b.position[0], 1 + b.position[1], i, b.flags, PictureX(i));
    }
    DrawDemandStrip(dc, g_demand, m_colorText);
    CPen pen(PS_SOLID, 1, RGB(135, 135, 135));
    CBrush brush(RGB(100, 100, 100));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    // Two arrowheads at each end of the button row, pointing left and right, mark where a tap
    // turns the page.
    static const POINT arrows[4][3] = {{{13, 9}, {7, 14}, {13, 19}},
                                       {{19, 9}, {13, 14}, {19, 19}},
                                       {{227, 9}, {233, 14}, {227, 19}},
                                       {{221, 9}, {227, 14}, {221, 19}}};
    for (const auto& triangle : arrows)
        dc.Polygon(triangle, 3);
    // The old brush and pen go back before the local ones are destroyed, as a GDI object must not
    // be deleted while selected in a DC.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

BEGIN_MESSAGE_MAP(CBuildToolBar, CMyToolBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(0x500, OnRepaintRequest)
END_MESSAGE_MAP()

void CBuildToolBar::OnLButtonDown(UINT, POINT point) { StylusDown(point); }

void CBuildToolBar::OnMouseMove(UINT flags, POINT point)
{
    if (!m_holding)
        CMyToolBar::OnMouseMove(flags, point);
}

int CBuildToolBar::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(0);
    Host().SetCursorId(0);
    g_stylusOverMap = 2;
    // TRUE ends the handling here, so the default cursor is not set over the choice above.
    return TRUE;
}

LRESULT CBuildToolBar::OnRepaintRequest(WPARAM, LPARAM sender)
{
    // A request sent by the bar itself is ignored; one from elsewhere is painted at once by
    // UpdateWindow.
    if (reinterpret_cast<CWnd*>(sender) != this) {
        Invalidate(false);
        UpdateWindow();
    }
    return 0;
}

// Receives the menu command posted by HoldGroupButton; the command id is in the low word.
BOOL CBuildToolBar::OnCommand(WPARAM wParam, LPARAM)
{
    return RunBuildMenuCommand(UINT(LOWORD(wParam))) ? TRUE : FALSE;
}
