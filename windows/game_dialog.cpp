#include "windows/game_dialog.h"

#include "platform/ui/app.h"
#include "platform/ui/menu.h"
#include "windows/window_host.h"

int32_t g_modalDepth = 0;

namespace {

constexpr int16_t SPEED_PAUSE = 1;

CGameWindowHost g_defaultWindowHost;
CGameWindowHost* g_windowHost = nullptr;

// The speed the outermost game dialog found when it opened.
int16_t g_speedBeforeDialogs = SPEED_PAUSE;

bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

bool IsArrowKey(WPARAM key)
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

} // namespace

CGameWindowHost& GameWindowHost() { return g_windowHost ? *g_windowHost : g_defaultWindowHost; }
void SetGameWindowHost(CGameWindowHost* host) { g_windowHost = host; }

BEGIN_MESSAGE_MAP(CGameDialog, CDialog)
ON_MESSAGE(WM_GAME_REPAINT, OnRepaintRequest)
ON_MESSAGE(WM_GAME_INVALIDATE, OnInvalidateRequest)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_SYSKEYDOWN()
ON_WM_SYSKEYUP()
ON_WM_SYSCOMMAND()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

INT_PTR CGameDialog::DoModal()
{
    CGameWindowHost& host = GameWindowHost();
    if (g_modalDepth == 0) {
        host.SetModalDialogRunning(1);
        g_speedBeforeDialogs = host.Speed();
        host.SetSpeed(SPEED_PAUSE);
    }
    ++g_modalDepth;
    const INT_PTR result = CDialog::DoModal();
    --g_modalDepth;
    if (g_modalDepth == 0) {
        // The host is asked again: the dialog may have been the last thing
        // a test or the application did with the one it found.
        CGameWindowHost& after = GameWindowHost();
        after.SetSpeed(g_speedBeforeDialogs);
        after.SetModalDialogRunning(0);
    }
    return result;
}

void CGameDialog::CenterDialog()
{
    CenterWindow();
}

void CGameDialog::SetDialogSize(int width, int height)
{
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CGameDialog::OnDestroyDialog()
{
    CDialog::DefWindowProc(WM_DESTROY, 0, 0);
    GameWindowHost().SetCursorId(0, true);
}

LRESULT CGameDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The clean-up hook runs for every game dialog, so that no derived
    // class can lose it by leaving WM_DESTROY out of its map.
    if (message == WM_DESTROY) {
        OnDestroyDialog();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CGameDialog::PreTranslateMessage(MSG* msg)
{
    // A key typed while one of the dialog's buttons has the focus is the
    // dialog's own, as if the dialog had the focus: it goes on to the frame.
    // Controls that take typing (edits, lists) and the dialog keys (Enter,
    // Escape, Tab) stay with the dialog manager; so do arrows for a control
    // that wants them.
    if (IsKeyMessage(msg->message) && msg->hwnd && msg->hwnd != this && IsChild(msg->hwnd)) {
        const UINT code = UINT(msg->hwnd->SendMessage(WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)));
        if ((code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS)) == 0) {
            const bool dialogKey = msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_TAB;
            if (msg->message == WM_CHAR) {
                // The character of a dialog key was the dialog manager's.
                if (!dialogKey)
                    SendMessage(msg->message, msg->wParam, msg->lParam);
                return TRUE;
            }
            const bool controlArrow = IsArrowKey(msg->wParam) && (code & DLGC_WANTARROWS) != 0;
            if (!dialogKey && !controlArrow) {
                SendMessage(msg->message, msg->wParam, msg->lParam);
                return TRUE;
            }
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

LRESULT CGameDialog::OnRepaintRequest(WPARAM, LPARAM lParam)
{
    if (reinterpret_cast<CWnd*>(lParam) != this && IsWindowVisible()) {
        InvalidateRect(nullptr, false);
        UpdateWindow();
    }
    return 0;
}

LRESULT CGameDialog::OnInvalidateRequest(WPARAM, LPARAM)
{
    if (IsWindowVisible())
        InvalidateRect(nullptr, false);
    return 0;
}

void CGameDialog::OnLButtonDown(UINT, POINT)
{
    m_stylusDown = 1;
    Default();
}

void CGameDialog::OnLButtonUp(UINT, POINT)
{
    m_stylusDown = 0;
    Default();
}

BOOL CGameDialog::OnSetCursor(CWnd* window, UINT, UINT)
{
    if (window == this) {
        CGameWindowHost& host = GameWindowHost();
        host.SetCursorId(0, false);
        host.SetStylusOverMap(0);
    }
    return TRUE;
}

void CGameDialog::ForwardToFrame()
{
    const MSG* current = GetCurrentMessage();
    if (CWnd* frame = GameWindowHost().MainFrame(); frame && frame->IsWindow() && current)
        frame->SendMessage(current->message, current->wParam, current->lParam);
}

void CGameDialog::OnChar(UINT, UINT, UINT)
{
    ForwardToFrame();
}

void CGameDialog::OnKeyDown(UINT, UINT, UINT)
{
    CWnd* frame = GameWindowHost().MainFrame();
    auto* frameWindow = dynamic_cast<CFrameWnd*>(frame);
    if (frameWindow && frameWindow->IsWindow() &&
        TranslateAccelerator(frameWindow, frameWindow->m_hAccelTable, GetCurrentMessage()))
        return;
    ForwardToFrame();
}

void CGameDialog::OnKeyUp(UINT, UINT, UINT)
{
    ForwardToFrame();
}

void CGameDialog::OnSysKeyDown(UINT, UINT, UINT)
{
    ForwardToFrame();
}

void CGameDialog::OnSysKeyUp(UINT, UINT, UINT)
{
    ForwardToFrame();
}

void CGameDialog::OnSysCommand(UINT id, LPARAM lParam)
{
    // The window's own handling only: the library's dialog handling of
    // system commands is passed by.
    CWnd::DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

UINT CGameDialog::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}
