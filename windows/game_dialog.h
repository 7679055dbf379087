#pragma once
// CGameDialog, the base of every window the player opens over the city.
// It adds to the library's dialog what all of them share:
// - a modal run that holds the game at Pause while the outermost game dialog
//   is open (`g_modalDepth`, the application's m_modalDialogRunning);
// - the hardware and typed keys going on to the main frame, so that the
//   frame's keys, accelerators and typed code words work over a dialog
//   (arrow keys included: a game dialog never moves its focus with them);
// - a repaint on the frame's request after a palette change (0x500, not when
//   this dialog caused it) and an invalidation on request (0x501);
// - `OnDestroyDialog`, run for every game dialog when its window is
//   destroyed, where a derived class frees what it owns;
// - the stylus flag `m_stylusDown` and a free member `m_page`.
//
// How a window is built on it:
// 1. Its template is res/dialogs/dialog_<id>.txt (the text form that
//    ParseDialogTemplate reads); CMake registers it as "DIALOG" <id>.
// 2. class CMyDialog : public CGameDialog { CMyDialog(CWnd* parent) :
//    CGameDialog(<id>, parent) {} ... DECLARE_MESSAGE_MAP() }, with
//    BEGIN_MESSAGE_MAP(CMyDialog, CGameDialog) so its map chains to the base.
// 3. OnInitDialog sizes and places it:
//        m_bFullScreen = FALSE;            // no full-screen handling
//        CGameDialog::OnInitDialog();      // the library's
//        SetDialogSize(240, 200);          // keeps place, z order, activation
//        ... fill the controls ...
//        CenterDialog();
//        return TRUE;
// 4. The code that opens it builds it on the stack, calls DoModal and reads
//    its members afterwards.
// 5. OnDestroyDialog frees timers, pictures and fonts, then calls the base.

#include "platform/ui/dialog.h"

#include <cstdint>

// The number of game dialog runs in progress.
extern int32_t g_modalDepth;

class CGameDialog : public CDialog {
public:
    CGameDialog() = default;
    explicit CGameDialog(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

    // The library's modal run with the game paused while the outermost game
    // dialog is open; the speed before it comes back when it closes.
    INT_PTR DoModal() override;
    // Centres the dialog over the window it was opened over.
    void CenterDialog();
    // Sets the window's size in pixels, keeping its place, z order and
    // activation.
    void SetDialogSize(int width, int height);

    // Called when the window is destroyed, whatever the derived message map
    // lists. The base does the window's own destroy handling and sets the
    // normal cursor, bringing the tool's cursor back afterwards; overrides
    // free what they own first and then call the base.
    virtual void OnDestroyDialog();

    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int32_t m_page = 0;       // the current tab, page, first item or a timer id
    int32_t m_stylusDown = 0; // 1 from a stylus-down on the dialog itself until the next stylus-up

    DECLARE_MESSAGE_MAP()
    LRESULT OnRepaintRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnInvalidateRequest(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    void OnSysCommand(UINT id, LPARAM lParam);
    UINT OnGetDlgCode();

private:
    // Sends the key message being handled on to the main frame.
    void ForwardToFrame();
};
