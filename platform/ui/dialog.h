#pragma once
// Dialogs: templates of our own (in code or as "DIALOG" resource text),
// modal runs that return the end id (nested runs restore their owners), the
// dialog manager's keys, data exchange between members and controls, and
// the dialog bar (a control bar made from a template).

#include "platform/ui/app.h"
#include "platform/ui/controls.h"

#include <string_view>
#include <vector>

constexpr DWORD DS_CENTER = 0x0800;
using INT_PTR = intptr_t;

struct ControlTemplate {
    std::string kind;      // button, bitmapbutton, static, edit, listbox, combobox, scrollbar, tab
    UINT id = 0;
    RECT rect;             // client coordinates of the dialog, pixels
    DWORD style = 0;       // WS_CHILD is added
    DWORD exStyle = 0;
    CString text;
};

struct DialogTemplate {
    RECT rect;             // screen position and size of the window, pixels
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    CString caption;
    std::vector<ControlTemplate> controls;
};

// Dialog text, one line each:
//   dialog X Y W H "Caption" [center] [nocaption]
//   KIND ID X Y W H "Text" [flags]
// KIND: button defbutton ownerbutton bitmapbutton checkbox radio groupbox
// ltext ctext rtext frame picture edit readonly listbox ownerlist combo
// hscroll vscroll tab. Flags: group tabstop hidden disabled notify sort
// vscroll border number centerimage multiline (tabs in rows). In a text,
// "\n" is a line break.
bool ParseDialogTemplate(std::string_view text, DialogTemplate* out, std::string* error = nullptr);
void RegisterDialogTemplate(UINT id, const DialogTemplate& dialogTemplate);
bool RegisterDialogText(UINT id, std::string_view text, std::string* error = nullptr);
// A registered template or the "DIALOG" resource; null when neither exists.
const DialogTemplate* FindDialogTemplate(UINT id);

class CDataExchange;

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

    // Runs the dialog modally: its owner (the parent, else the dialog being
    // run, else the main window) is disabled until EndDialog; returns the end
    // id (-1 when the template is missing or the program quits meanwhile).
    virtual INT_PTR DoModal();
    // A modeless dialog.
    bool Create(UINT templateId, CWnd* parent = nullptr);
    bool CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* parent);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}
    virtual void PreInitDialog() {}
    // Members to controls (save FALSE) or back (TRUE, with validation);
    // false when a validation failed.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl();
    void PrevDlgCtrl();
    void SetDefID(UINT id) { m_defId = id; }
    UINT GetDefID() const { return m_defId; }
    bool IsModal() const { return m_inModal; }

    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The shell's full-screen handling: when set at OnInitDialog time the
    // dialog covers the screen above the command bar.
    BOOL m_bFullScreen = TRUE;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;
    const DialogTemplate* m_lpDialogTemplate = nullptr;
    int m_nModalResult = -1;

    DECLARE_MESSAGE_MAP()

    bool m_inModal = false;
    bool m_endModal = false;
    UINT m_defId = IDOK;
    void RunModalLoop();
    void CreateControls(const DialogTemplate& dialogTemplate);
};

// The dialogs being run modally, innermost last.
const std::vector<CDialog*>& GetModalDialogs();

// ---- Data exchange ----------------------------------------------------------------------
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* PrepareCtrl(UINT id);
    CWnd* PrepareEditCtrl(UINT id);
    // Ends the exchange (UpdateData returns FALSE) with the focus on the
    // last control prepared.
    [[noreturn]] void Fail();

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    UINT m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

void DDX_Text(CDataExchange* dx, UINT id, CString& value);
void DDX_Text(CDataExchange* dx, UINT id, int& value);
void DDX_Text(CDataExchange* dx, UINT id, long& value);
void DDX_Check(CDataExchange* dx, UINT id, int& value);
// The index of the checked button of the radio group that starts at id.
void DDX_Radio(CDataExchange* dx, UINT id, int& value);
void DDX_CBString(CDataExchange* dx, UINT id, CString& value);
void DDX_CBIndex(CDataExchange* dx, UINT id, int& value);
void DDX_LBString(CDataExchange* dx, UINT id, CString& value);
void DDX_LBIndex(CDataExchange* dx, UINT id, int& value);
// Binds the control object to the dialog's control (once).
void DDX_Control(CDataExchange* dx, UINT id, CWnd& control);
// On save: a longer text fails with a message; on load: limits the edit.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue);

// ---- Dialog bar -------------------------------------------------------------------------------
class CDialogBar : public CControlBar {
public:
    // The bar holds the template's controls; its height is the template's.
    bool Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
};
