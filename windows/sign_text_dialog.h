#pragma once
// The sign text dialog of the sign tool: a new sign's text, or an existing
// sign's text to change or delete.

#include "windows/game_dialog.h"

#include <string>

constexpr UINT DIALOG_SIGN_TEXT = 162;
constexpr UINT SIGN_TEXT_EDIT = 152;
constexpr UINT SIGN_DELETE_BUTTON = 3;

class CSignTextDialog : public CGameDialog {
public:
    explicit CSignTextDialog(CWnd* parent) : CGameDialog(DIALOG_SIGN_TEXT, parent) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Cancel empties the text.
    void OnCancel() override;

    CString m_text;

    DECLARE_MESSAGE_MAP()
    // Delete empties the text and closes as OK does, so the caller frees
    // the sign.
    void OnDelete();
};

// Runs the dialog over the text: true for OK (or Delete, with the text
// emptied), false for Cancel.
bool RunSignTextDialog(std::u16string& text, CWnd* parent);
