// The on-screen keyboard (the handheld's input panel).
#include "platform/gdi/sys_colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "platform/ui/window_system_internal.h"

#include <algorithm>
#include <memory>

namespace {

// One key: its label, the character it types (0 for the special keys) and
// the virtual key it sends; x and width in key units of 24 pixels.
struct PanelKey {
    // Not owned: it points at a literal or at one of the static label arrays in Rows, so it stays
    // valid.
    const char16_t* label;
    char16_t ch;
    UINT vk;
    int x;
    int width;
};

constexpr int KEY_UNIT = 24;
constexpr int ROW_HEIGHT = 16;
constexpr UINT SHIFT_KEY = VK_SHIFT;

// Builds the table on the first call and returns the same one afterwards. Each row fills ten key
// units, which is 240 pixels.
const std::vector<std::vector<PanelKey>>& Rows()
{
    static const std::vector<std::vector<PanelKey>> rows = [] {
        std::vector<std::vector<PanelKey>> r(5);
        const char16_t* lines[3] = {u"1234567890", u"qwertyuiop", u"asdfghjkl-"};
        // Static, because the keys keep pointers to these labels after the lambda has returned.
        static char16_t labels[3][10][2];
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 10; ++i) {
                char16_t c = lines[row][i];
                labels[row][i][0] = c;
                labels[row][i][1] = 0;
                // Letters send the code of their capital, digits their own code, and the "-" that
                // ends the third line sends 0xBD.
                UINT vk = (c >= u'a' && c <= u'z') ? UINT(c - u'a' + 'A') : (c >= u'0' && c <= u'9') ? UINT(c) : 0xBD;
                r[size_t(row)].push_back({labels[row][i], c, vk, i, 1});
            }
        r[3].push_back({u"Shift", 0, SHIFT_KEY, 0, 2});
        const char16_t* bottom = u"zxcvbnm";
        static char16_t bottomLabels[7][2];
        for (int i = 0; i < 7; ++i) {
            bottomLabels[i][0] = bottom[i];
            bottomLabels[i][1] = 0;
            // The letters follow the two units of Shift, so "m" lies at unit 8 and the backspace
            // key fits at 9.
            r[3].push_back({bottomLabels[i], bottom[i], UINT(bottom[i] - u'a' + 'A'), 2 + i, 1});
        }
        r[3].push_back({u"<-", u'\b', VK_BACK, 9, 1});
        r[4].push_back({u".", u'.', 0xBE, 0, 1});
        r[4].push_back({u"'", u'\'', 0xDE, 1, 1});
        r[4].push_back({u"space", u' ', VK_SPACE, 2, 5});
        r[4].push_back({u"Enter", u'\r', VK_RETURN, 7, 3});
        return r;
    }();
    return rows;
}

// The panel remembers the key pressed and types it on release, by posting key messages to the
// window that has the focus. Shift is a state of the panel itself and is not sent as a key.
class CInputPanel : public CControl {
public:
    bool m_shift = false;
    // Row and index into Rows of the key being held, or -1 for none.
    int m_pressedRow = -1;
    int m_pressedKey = -1;

    // Client coordinates. The space key (row 4, unit 2, width 5) covers x 48 to 168 and y 64 to
    // 80.
    static RECT KeyRect(int row, const PanelKey& key)
    {
        return RECT{key.x * KEY_UNIT, row * ROW_HEIGHT, (key.x + key.width) * KEY_UNIT, (row + 1) * ROW_HEIGHT};
    }

    // Takes a client point; row and index are written only when a key is hit.
    bool KeyAt(POINT p, int* row, int* index) const
    {
        const auto& rows = Rows();
        for (int r = 0; r < int(rows.size()); ++r)
            for (int k = 0; k < int(rows[size_t(r)].size()); ++k)
                if (PtInRect(KeyRect(r, rows[size_t(r)][size_t(k)]), p)) {
                    *row = r;
                    *index = k;
                    return true;
                }
        return false;
    }

    void Type(const PanelKey& key)
    {
        if (key.vk == SHIFT_KEY) {
            m_shift = !m_shift;
            Invalidate(true);
            return;
        }
        // Without a focus window the key is dropped and Shift stays on.
        CWnd* target = CWnd::GetFocus();
        if (!target)
            return;
        char16_t ch = key.ch;
        if (m_shift && ch >= u'a' && ch <= u'z')
            ch = char16_t(ch - u'a' + u'A');
        // Posted in the order of a real key press: down, character, up. The 0xC000 in the last one
        // sets the bits for "was down" and "is being released".
        target->PostMessage(WM_KEYDOWN, key.vk, MAKELPARAM(1, 0));
        if (ch)
            target->PostMessage(WM_CHAR, ch, MAKELPARAM(1, 0));
        target->PostMessage(WM_KEYUP, key.vk, MAKELPARAM(1, 0xC000));
        // Shift lasts for one key: Shift, a, b types "Ab".
        if (m_shift) {
            m_shift = false;
            Invalidate(true);
        }
    }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_LBUTTONDOWN: {
            int row, index;
            if (KeyAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &row, &index)) {
                m_pressedRow = row;
                m_pressedKey = index;
                // The capture brings the release here even when the stylus has left the panel.
                SetCapture();
                Invalidate(true);
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            if (GetCapture() == this)
                ReleaseCapture();
            int row, index;
            bool hit = KeyAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &row, &index);
            // Sliding to another key before lifting types nothing. Row and index may be unset
            // after a miss, so hit is tested first.
            if (hit && row == m_pressedRow && index == m_pressedKey)
                Type(Rows()[size_t(row)][size_t(index)]);
            m_pressedRow = m_pressedKey = -1;
            Invalidate(true);
            return 0;
        }
        default:
            return CControl::DefWindowProc(message, wParam, lParam);
        }
    }

    void Paint(CDC& dc) override
    {
        RECT client;
        GetClientRect(&client);
        dc.FillSolidRect(client, GetSysColor(COLOR_BTNSHADOW));
        dc.SetBkMode(TRANSPARENT);
        const auto& rows = Rows();
        for (int r = 0; r < int(rows.size()); ++r)
            for (int k = 0; k < int(rows[size_t(r)].size()); ++k) {
                const PanelKey& key = rows[size_t(r)][size_t(k)];
                RECT box = KeyRect(r, key);
                InflateRect(&box, 0, 0);
                // The pixel left free at the right and bottom lets the background show as lines
                // between the keys.
                box.right -= 1;
                box.bottom -= 1;
                bool down = (r == m_pressedRow && k == m_pressedKey) || (key.vk == SHIFT_KEY && m_shift);
                dc.FillSolidRect(box, GetSysColor(down ? COLOR_HIGHLIGHT : COLOR_WINDOW));
                dc.SetTextColor(GetSysColor(down ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
                CString label = key.label;
                if (m_shift && key.ch >= u'a' && key.ch <= u'z')
                    label[0] = char16_t(key.ch - u'a' + u'A');
                dc.DrawText(label, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
    }
};

// Created when the panel is first shown; hiding keeps the window for the next time.
std::unique_ptr<CInputPanel> g_panel;

RECT PanelRect()
{
    int top = SCREEN_HEIGHT - COMMAND_BAR_HEIGHT - INPUT_PANEL_HEIGHT;
    return RECT{0, top, SCREEN_WIDTH, top + INPUT_PANEL_HEIGHT};
}

int WindowTop(CWnd* window)
{
    RECT r;
    window->GetWindowRect(&r);
    return r.top;
}

// Changes only the top edge; size, stacking order and activation stay as they are.
void MoveToTop(CWnd* window, int top)
{
    RECT r;
    window->GetWindowRect(&r);
    if (r.top != top)
        window->SetWindowPos(nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// Raises the window of the panel's field just enough to clear the panel, and puts back a window
// raised earlier. With the panel's top at 200, a window from 100 to 260 overlaps by 60 and goes to
// 40; one from 30 to 260 can rise only 30, to the screen's top.
void PlaceAboveInputPanel()
{
    auto& ws = CWindowSystem::Get();
    // Moving a window during a stylus press would shift it under the stylus, so the request is
    // only noted as pending.
    if (ws.stylusDown || ws.capture) {
        ws.panelPlacePending = true;
        return;
    }
    ws.panelPlacePending = false;
    CWnd* window = nullptr;
    if (IsInputPanelShown() && ws.panelField && ws.panelField->IsWindow())
        window = ws.panelField->GetTopLevelParent();
    if (window == g_panel.get())
        window = nullptr;
    if (CWnd* raised = ws.raisedForPanel) {
        // A window moved by its program since it was raised keeps the place
        // it was moved to; one still where it was raised to goes back.
        const bool untouched = WindowTop(raised) == ws.raisedTo;
        if (raised != window && untouched)
            MoveToTop(raised, ws.raisedFrom);
        if (raised != window || !untouched)
            ws.raisedForPanel = nullptr;
    }
    if (!window)
        return;
    RECT r;
    window->GetWindowRect(&r);
    // Measured from the place before any raising, so repeated calls give the same position instead
    // of climbing further.
    const int from = ws.raisedForPanel == window ? ws.raisedFrom : r.top;
    const int overlap = from + (r.bottom - r.top) - PanelRect().top;
    const int to = from - std::clamp(overlap, 0, std::max(0, from));
    MoveToTop(window, to);
    // Only a window that really moved is remembered for going back.
    ws.raisedForPanel = to != from ? window : nullptr;
    ws.raisedFrom = from;
    ws.raisedTo = to;
}

// SIP_UP shows the panel for the given window; other states hide it. False means that the panel
// window could not be created.
bool SHSipPreference(CWnd* window, DWORD state)
{
    auto& ws = CWindowSystem::Get();
    if (state == SIP_UP) {
        if (!g_panel || !g_panel->IsWindow()) {
            g_panel = std::make_unique<CInputPanel>();
            if (!g_panel->CreateEx(WS_EX_NOACTIVATE | WS_EX_TOPMOST, CString(), WS_POPUP, PanelRect(), nullptr, 0))
                return false;
        }
        g_panel->ShowWindow(SW_SHOWNOACTIVATE);
        ws.panelField = window;
    } else {
        if (g_panel && g_panel->IsWindow())
            g_panel->ShowWindow(SW_HIDE);
        ws.panelField = nullptr;
    }
    // Must come last, since it reads both the panel's visibility and panelField. After hiding, it
    // puts the raised window back.
    PlaceAboveInputPanel();
    return true;
}

bool IsInputPanelShown()
{
    return g_panel && g_panel->IsWindow() && g_panel->IsWindowVisible();
}

CWnd* GetInputPanelWindow()
{
    return g_panel && g_panel->IsWindow() ? g_panel.get() : nullptr;
}

// Gives screen coordinates, whether or not the panel is shown. Only the unshifted characters are
// found, so "A" gives an empty rectangle, as does 0.
RECT GetInputPanelKeyRect(char16_t ch)
{
    RECT panel = PanelRect();
    const auto& rows = Rows();
    for (int r = 0; r < int(rows.size()); ++r)
        for (const PanelKey& key : rows[size_t(r)])
            if (key.ch == ch && ch) {
                RECT box = CInputPanel::KeyRect(r, key);
                OffsetRect(&box, panel.left, panel.top);
                return box;
            }
    return RECT{};
}
