/*
 * Runs a modal dialog on a copy of the caller's sign text and writes the result back however it
 * closes. Cancel and Delete both leave the text empty, so only the return value tells the two
 * apart.
 */
#include "windows/sign_text_dialog.h"

#include "simulation/signs.h"

BEGIN_MESSAGE_MAP(CSignTextDialog, CGameDialog)
ON_BN_CLICKED(SIGN_DELETE_BUTTON, OnDelete)
END_MESSAGE_MAP()

void CSignTextDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, SIGN_TEXT_EDIT, m_text);
    DDV_MaxChars(dx, m_text, SIGN_TEXT_CHARS);
}

BOOL CSignTextDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    CenterDialog();
    // A new sign has nothing to delete.
    if (CWnd* remove = GetDlgItem(SIGN_DELETE_BUTTON); remove && m_text.empty())
        remove->ShowWindow(SW_HIDE);
    return TRUE;
}

void CSignTextDialog::OnDelete()
{
    m_text.clear();
    // The emptied text goes to the edit control first, because OnOK reads the control back into
    // m_text.
    UpdateData(FALSE);
    OnOK();
}

void CSignTextDialog::OnCancel()
{
    m_text.clear();
    CGameDialog::OnCancel();
}

bool RunSignTextDialog(std::u16string& text, CWnd* parent)
{
    CSignTextDialog dialog(parent);
    dialog.m_text = text;
    const bool ok = dialog.DoModal() == IDOK;
    text = dialog.m_text;
    return ok;
}
