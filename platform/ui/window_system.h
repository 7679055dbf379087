#pragma once
// The window system: the screen, the top-level windows in z order, the
// message queue, timers, focus, capture and activation, the pumps that
// take input from the backend, and the system metrics of the handheld.

#include "platform/ui/wnd.h"

#include <cstdint>

class CBitmap;

constexpr int SCREEN_WIDTH = 240;
constexpr int SCREEN_HEIGHT = 320;
// The command bar (menu bar) strip at the bottom of the screen.
constexpr int COMMAND_BAR_HEIGHT = 26;

// ---- Queue and pumps -------------------------------------------------------------------
// Posted messages come first (in order), then timers that are due. filter
// (when not null) takes only messages of that window; a message range of
// 0, 0 takes every message.
bool PeekMessage(MSG* msg, CWnd* filter, UINT first, UINT last, UINT remove);
// Waits until a message is there; false on WM_QUIT.
bool GetMessage(MSG* msg, CWnd* filter, UINT first, UINT last);
// Paints what is invalid, presents the screen when it changed, and blocks
// until input arrives or the next timer (or deadline) is due. Returns false
// when nothing can ever arrive (a headless script that ran out): the caller
// then gets WM_QUIT from the queue.
bool WaitMessage(bool hasDeadline = false, uint32_t deadline = 0);
// As WaitMessage, but blocks until the next timer or the deadline is due
// whatever other messages are queued (they stay queued): the pumps that serve
// only timers wait with it. False when the program is quitting.
bool WaitTimerMessage(uint32_t deadline);
bool TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
bool PostMessage(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam);
// Passes the message through the application's filter
// (CWinApp::PreTranslateMessage) and dispatches it unless the filter took it.
void FilterAndDispatch(MSG* msg);
// Offers the message to the windows from its own up to its top-level
// window (PreTranslateMessage); true when one of them took it.
bool WalkPreTranslateTree(MSG* msg);
// Pumps every message that is there (through the filter); false when WM_QUIT
// was taken (it stays in the queue for the outer loop).
bool PumpPendingMessages();
// Pumps messages through the filter and waits until the tick count reaches
// deadline (the virtual clock moves in headless runs). False on WM_QUIT.
bool PumpMessagesUntil(uint32_t deadline);
// The number of messages posted and not yet taken (tests).
size_t GetQueueLength();
// Forgets every window, message, timer and the screen (tests start clean).
void ResetWindowSystem();

// ---- Screen -------------------------------------------------------------------------------
// The 240 x 320 RGB565 screen as last composed.
CBitmap& GetScreenBitmap();
// Paints every invalid window and composes the screen.
void UpdateAllWindows();
// Composes and presents the screen (paced by the backend).
void PresentScreen();
// Presents the screen when something on it changed since the last
// presentation; false (nothing shown) otherwise.
bool PresentScreenIfChanged();
// Writes the screen to a PNG file.
bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

// ---- Windows -----------------------------------------------------------------------------
// The top-level window under a screen point (null over the desktop).
CWnd* TopLevelWindowFromPoint(POINT screen);
CWnd* WindowFromPoint(POINT screen);
const std::vector<CWnd*>& GetTopLevelWindows();
// Posts the message to every top-level window (and their children when deep).
void BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam, bool deep = false);
// The application's main window (set by the application or the frame).
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);

// ---- System metrics -----------------------------------------------------------------------
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYMENU = 15;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
int GetSystemMetrics(int index);

// ---- Input state -------------------------------------------------------------------------
// 0x8000 while the key is held.
int16_t GetAsyncKeyState(UINT virtualKey);
void MessageBeep(UINT type);
// The cursor shown for the stylus (the handheld shows none but the wait
// cursor; the id is kept so that windows can restore theirs).
int SetCursor(int cursorId);
int GetCursor();
// The handheld's shell: full-screen requests always succeed here (there is
// no task bar to hide).
constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
constexpr DWORD SHFS_HIDESTARTICON = 0x0020;
bool SHFullScreen(CWnd* window, DWORD state);
