/*
 * Builds dialogs and dialog bars from a line-based text description and runs them, modal or
 * modeless. A description is parsed into a DialogTemplate and kept in a map by id, either when it
 * is registered or when an embedded DIALOG resource is first asked for. CreateIndirect makes a
 * hidden window, then its controls, then sends WM_INITDIALOG, which loads the controls through
 * UpdateData. DoModal adds a nested message loop that EndDialog stops through a flag. The DDX and
 * DDV functions move and check values in both directions; a failed check throws back to
 * UpdateData, so OnOK leaves the dialog open.
 */
#include "platform/ui/dialog.h"

#include "platform/core/resources.h"
#include "platform/core/strings.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <map>
#include <sstream>

// ---- Templates ---------------------------------------------------------------------------

namespace {

// The map is a function-local static, built on first use, so templates can be registered from
// other static initializers whatever order those run in.
std::map<UINT, DialogTemplate>& Templates()
{
    static std::map<UINT, DialogTemplate> templates;
    return templates;
}

// Dialogs inside DoModal, outermost first. The pointers are not owned: DoModal adds its dialog
// before creating the window and removes it after the loop. The last entry becomes the owner of a
// new modal dialog that names no parent.
std::vector<CDialog*> g_modalDialogs;

// Splits a line into words; a word in double quotes may hold blanks.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        // Only the space character separates words, so a tab stays part of the word it touches.
        // Skipping blanks here means a returned word is never empty, and callers can read its
        // first character unchecked.
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i >= line.size())
            break;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line. The position then ends up one past the
            // size, which the loop condition also treats as finished.
            if (end == std::string::npos)
                end = line.size();
            // The opening quote stays on the word as a marker, so the parser can tell a text from
            // a flag: "group" in quotes is a label, while a bare group is a style flag. The
            // closing quote is dropped.
            words.push_back("\"" + line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = line.find(' ', i);
            if (end == std::string::npos)
                end = line.size();
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// A text's "\n" is a line break and "\\" a backslash.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A pair is consumed as a whole, so an escaped backslash followed by n gives a backslash
        // and the letter n, not a line break. A backslash before any other character, or at the
        // end, is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Maps a kind word of the template text to the control type given to CreateControlObject and the
// style bits the control starts with.
struct KindInfo {
    const char* name;
    const char* control;
    DWORD style;
};

// Several kinds share one control type and differ only in style. The radio kind has no WS_TABSTOP,
// so a template adds the "tabstop" flag to the button that Tab should reach; the arrow keys then
// move within the group.
constexpr KindInfo kKinds[] = {
    {"button", "button", BS_PUSHBUTTON | WS_TABSTOP},
    {"defbutton", "button", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"ownerbutton", "button", BS_OWNERDRAW | WS_TABSTOP},
    {"bitmapbutton", "bitmapbutton", BS_OWNERDRAW | WS_TABSTOP},
    {"checkbox", "button", BS_AUTOCHECKBOX | WS_TABSTOP},
    {"radio", "button", BS_AUTORADIOBUTTON},
    {"groupbox", "button", BS_GROUPBOX},
    {"ltext", "static", SS_LEFT},
    {"ctext", "static", SS_CENTER},
    {"rtext", "static", SS_RIGHT},
    {"frame", "static", SS_BLACKFRAME},
    {"picture", "static", SS_BITMAP},
    {"edit", "edit", ES_AUTOHSCROLL | WS_TABSTOP},
    {"readonly", "edit", ES_AUTOHSCROLL | ES_READONLY},
    {"listbox", "listbox", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
    {"ownerlist", "listbox", LBS_NOTIFY | LBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP},
    {"combo", "combobox", CBS_DROPDOWNLIST | WS_TABSTOP},
    {"hscroll", "scrollbar", SBS_HORZ},
    {"vscroll", "scrollbar", SBS_VERT},
    {"tab", "tab", WS_TABSTOP},
};

} // namespace

// Reads one dialog line and then one line per control; blank lines and lines starting with # are
// skipped. On failure the output may be partly filled, so callers must discard it. The error text
// is written only if a string was passed.
bool ParseDialogTemplate(std::string_view text, DialogTemplate* out, std::string* error)
{
    *out = DialogTemplate{};
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    bool haveHeader = false;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "dialog line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        // Skipped lines are counted too, so the number in an error message matches the line in the
        // text, starting at 1.
        ++number;
        // The stream splits at the line feed, so text with CR LF endings leaves a carriage return
        // that would otherwise stick to the last word and spoil a number or flag.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> words = SplitWords(line);
        if (words.empty() || words[0][0] == '#')
            continue;
        const std::string& kind = words[0];
        // A control line has an id between its kind and its numbers and the dialog line has none.
        // The four numbers therefore start at word 2 or word 1, and the shortest valid lines have
        // six and five words.
        size_t first = kind == "dialog" ? 1 : 2;
        if (words.size() < first + 4)
            return fail("expected a position and a size");
        int v[4];
        for (int k = 0; k < 4; ++k) {
            char* end = nullptr;
            v[k] = int(std::strtol(words[first + size_t(k)].c_str(), &end, 10));
            // The whole word must be a decimal number: 12 passes, 12x fails at the x, and a quoted
            // number fails at its quote mark.
            if (!end || *end)
                return fail("bad number '" + words[first + size_t(k)] + "'");
        }
        // The text gives position and size, while RECT holds edges: 10 20 100 14 becomes left 10,
        // top 20, right 110, bottom 34.
        RECT rect{v[0], v[1], v[0] + v[2], v[1] + v[3]};
        CString label;
        size_t next = first + 4;
        // The label is optional but must come right after the numbers. A quoted word further on is
        // read as a flag and rejected as unknown.
        if (next < words.size() && words[next][0] == '"')
            label = Utf8ToUtf16(Unescape(words[next++].substr(1)));
        if (kind == "dialog") {
            out->rect = rect;
            out->caption = label;
            // The dialog starts with a caption and a system menu, and the flag words take bits
            // away from that or add centering.
            out->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER;
            for (; next < words.size(); ++next) {
                if (words[next] == "center")
                    out->style |= DS_CENTER;
                else if (words[next] == "nocaption")
                    out->style &= ~(WS_CAPTION | WS_SYSMENU);
                else if (words[next] == "noclose")
                    out->style &= ~WS_SYSMENU;
                else
                    return fail("unknown dialog flag '" + words[next] + "'");
            }
            haveHeader = true;
            continue;
        }
        if (!haveHeader)
            return fail("the first line must be the dialog line");
        const KindInfo* info = nullptr;
        for (const KindInfo& k : kKinds)
            if (kind == k.name)
                info = &k;
        if (!info)
            return fail("unknown control '" + kind + "'");
        ControlTemplate control;
        control.kind = info->control;
        control.id = UINT(std::strtoul(words[1].c_str(), nullptr, 10));
        control.rect = rect;
        control.style = info->style | WS_VISIBLE;
        control.text = label;
        // Flags are applied to the kind's base style without checking that they suit it. Low style
        // bits mean different things for each control type, so "notify" belongs on static kinds
        // and "number" on edit kinds; "sort" picks its bit from the control type.
        for (; next < words.size(); ++next) {
            const std::string& flag = words[next];
            if (flag == "group")
                control.style |= WS_GROUP;
            else if (flag == "tabstop")
                control.style |= WS_TABSTOP;
            else if (flag == "hidden")
                control.style &= ~WS_VISIBLE;
            else if (flag == "disabled")
                control.style |= WS_DISABLED;
            else if (flag == "notify")
                control.style |= SS_NOTIFY;
            else if (flag == "sort")
                control.style |= control.kind == "combobox" ? CBS_SORT : LBS_SORT;
            else if (flag == "vscroll")
                control.style |= WS_VSCROLL;
            else if (flag == "border")
                control.style |= WS_BORDER;
            else if (flag == "number")
                control.style |= ES_NUMBER;
            else if (flag == "centerimage")
                control.style |= SS_CENTERIMAGE;
            else if (flag == "multiline")
                control.style |= TCS_MULTILINE;
            else
                return fail("unknown control flag '" + flag + "'");
        }
        out->controls.push_back(control);
    }
    if (!haveHeader)
        return fail("no dialog line");
    return true;
}

void RegisterDialogTemplate(UINT id, const DialogTemplate& dialogTemplate)
{
    Templates()[id] = dialogTemplate;
}

// Parses into a local first, so a bad text leaves a template already registered under this id
// untouched.
bool RegisterDialogText(UINT id, std::string_view text, std::string* error)
{
    DialogTemplate t;
    if (!ParseDialogTemplate(text, &t, error))
        return false;
    RegisterDialogTemplate(id, t);
    return true;
}

// Registered templates win over embedded resources. The returned pointer stays valid while other
// ids are added, since a std::map does not move its elements, but registering the same id again
// changes what it points to. A resource that is missing or does not parse is not remembered, so
// the next call looks again.
const DialogTemplate* FindDialogTemplate(UINT id)
{
    auto it = Templates().find(id);
    if (it != Templates().end())
        return &it->second;
    EnsureEmbeddedResources();
    ResourceData data = FindResourceData("DIALOG", int(id));
    if (!data)
        return nullptr;
    DialogTemplate t;
    if (!ParseDialogTemplate(std::string_view(reinterpret_cast<const char*>(data.data), data.size), &t))
        return nullptr;
    Templates()[id] = t;
    return &Templates()[id];
}

const std::vector<CDialog*>& GetModalDialogs()
{
    return g_modalDialogs;
}

// ---- Dialogs --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

void CDialog::CreateControls(const DialogTemplate& dialogTemplate)
{
    for (const ControlTemplate& c : dialogTemplate.controls) {
        std::unique_ptr<CWnd> control = CreateControlObject(c.kind);
        // A control whose window cannot be made is dropped and the dialog goes on without it. Code
        // that looks up a control by id must therefore cope with finding none.
        if (control->CreateEx(c.exStyle, c.text, c.style | WS_CHILD, c.rect, this, c.id))
            AdoptChild(std::move(control));
    }
}

bool CDialog::CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* parent)
{
    // The window is kept invisible whatever the template says, so the user does not see it before
    // its controls are made, placed and filled. Create and DoModal show it afterwards.
    DWORD style = (dialogTemplate.style | WS_POPUP) & ~(WS_VISIBLE | WS_CHILD);
    if (!CWnd::CreateEx(0, dialogTemplate.caption, style, dialogTemplate.rect, parent, 0))
        return false;
    CreateControls(dialogTemplate);
    if (dialogTemplate.style & DS_CENTER)
        CenterWindow();
    PreInitDialog();
    CWnd* firstTab = GetNextDlgTabItem(nullptr);
    // The controls must exist by now, because the default handler fills them. The handler may also
    // close the dialog: a modeless one loses its window at once, hence the IsWindow test, while a
    // modal one only has m_endModal set.
    BOOL setFocus = BOOL(SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), 0));
    if (!IsWindow())
        return false;
    if (setFocus && !m_endModal) {
        // The first tab stop is looked up again, because the handler may have enabled, disabled or
        // hidden controls since the message was sent. A handler that returns zero keeps the focus
        // it set itself.
        if (CWnd* target = GetNextDlgTabItem(nullptr))
            target->SetFocus();
        else
            SetFocus();
    }
    return true;
}

bool CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (!t || !CreateIndirect(*t, parent ? parent : AfxGetMainWnd()))
        return false;
    ShowWindow(SW_SHOW);
    return true;
}

// Returns the value given to EndDialog, or -1 if there is no template, the window cannot be
// created, or the loop ends without a result.
INT_PTR CDialog::DoModal()
{
    const DialogTemplate* t = m_lpDialogTemplate ? m_lpDialogTemplate : FindDialogTemplate(m_nIDTemplate);
    if (!t)
        return -1;
    // The owner is chosen before this dialog joins the list, so it cannot pick itself. Without a
    // parent the innermost running modal dialog is used, which stacks nested dialogs properly, and
    // the main window comes last.
    CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent()
                  : !g_modalDialogs.empty() ? g_modalDialogs.back()
                                            : AfxGetMainWnd();
    if (owner && !owner->IsWindow())
        owner = nullptr;
    // Remembers whether this call is the one that disables the owner. An owner that was already
    // disabled, for instance by another modal dialog, is left disabled at the end.
    bool ownerWasEnabled = owner && owner->IsWindowEnabled();
    if (ownerWasEnabled)
        owner->EnableWindow(false);
    m_inModal = true;
    m_endModal = false;
    // Set before creation, so a failed creation returns -1, while a result that EndDialog stores
    // during WM_INITDIALOG is kept and the loop is skipped.
    m_nModalResult = -1;
    g_modalDialogs.push_back(this);
    if (CreateIndirect(*t, owner) && !m_endModal) {
        ShowWindow(SW_SHOW);
        RunModalLoop();
    }
    g_modalDialogs.erase(std::remove(g_modalDialogs.begin(), g_modalDialogs.end(), this), g_modalDialogs.end());
    // The owner is enabled before the dialog is hidden and destroyed, so it can take the
    // activation back. It is tested again because it may have been destroyed while the loop ran.
    if (ownerWasEnabled && owner->IsWindow())
        owner->EnableWindow(true);
    if (IsWindow()) {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    if (owner && owner->IsWindow() && owner->IsWindowVisible())
        owner->SetActiveWindow();
    m_inModal = false;
    return m_nModalResult;
}

void CDialog::RunModalLoop()
{
    while (!m_endModal && IsWindow()) {
        MSG msg;
        // With the queue empty, the dialog gets one WM_KICKIDLE before the loop sleeps. The flag
        // is tested again because the idle handler may end the dialog, and WaitMessage could then
        // block with nothing left to wake it.
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            SendMessage(WM_KICKIDLE, 0, 0);
            if (m_endModal)
                break;
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The quit message is posted again so that the loops outside this one also see it and
            // end. A result set before the quit arrived is kept.
            PostQuitMessage(int(msg.wParam));
            if (!m_endModal)
                m_nModalResult = -1;
            break;
        }
        FilterAndDispatch(&msg);
    }
}

// A modal dialog only records the result and sets the flag, so the handler that called this can
// return normally while the window still exists; DoModal destroys it. A modeless dialog is
// destroyed right here.
void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    if (m_inModal) {
        m_endModal = true;
        return;
    }
    DestroyWindow();
}

BOOL CDialog::OnInitDialog()
{
    // Resized first, then filled from the member variables. An override that needs loaded controls
    // must call this version before touching them.
    if (m_bFullScreen)
        MoveWindow(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT - COMMAND_BAR_HEIGHT, true);
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // If a value is rejected the dialog stays open, with the focus on the control that failed.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    // Declared outside the try block because Fail throws the address of this very object. The
    // handler needs it alive to read which control was prepared last.
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchange*) {
        if (CWnd* control = GetDlgItem(dx.m_idLastControl)) {
            control->SetFocus();
            // In an edit control the whole text is selected, so typing replaces the rejected
            // entry.
            if (dx.m_bEditLastControl)
                control->SendMessage(EM_SETSEL, 0, -1);
        }
        return FALSE;
    }
    return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        control->SetFocus();
}

void CDialog::NextDlgCtrl()
{
    if (CWnd* next = GetNextDlgTabItem(GetFocus(), false))
        next->SetFocus();
}

void CDialog::PrevDlgCtrl()
{
    if (CWnd* previous = GetNextDlgTabItem(GetFocus(), true))
        previous->SetFocus();
}

// Handles the dialog keys before the focused control sees them. It returns TRUE when the key is
// used up and FALSE to let the message go on to its window.
BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN || !msg->hwnd || (msg->hwnd != this && !IsChild(msg->hwnd)))
        return FALSE;
    // The control is asked first which keys it wants. One that wants all keys keeps even Enter and
    // Escape; the narrower answers are tested below for Tab and the arrows.
    UINT code = UINT(msg->hwnd->SendMessage(WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)));
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    switch (msg->wParam) {
    case VK_RETURN: {
        auto* button = dynamic_cast<CButton*>(msg->hwnd);
        // Enter on a focused push button clicks that button. On other controls, including check
        // boxes and radio buttons, it goes to the default button m_defId.
        if (button && (button->GetButtonStyle() == BS_PUSHBUTTON || button->GetButtonStyle() == BS_DEFPUSHBUTTON ||
                       button->GetButtonStyle() == BS_OWNERDRAW)) {
            button->Click();
            return TRUE;
        }
        CWnd* def = GetDlgItem(m_defId);
        if (def && def->IsWindowEnabled() && def->IsWindowVisible()) {
            def->SendMessage(BM_CLICK);
            return TRUE;
        }
        // A dialog with no button of the default id still gets the command, so its OnOK or other
        // handler runs.
        SendMessage(WM_COMMAND, MAKEWPARAM(m_defId, BN_CLICKED), 0);
        return TRUE;
    }
    case VK_ESCAPE:
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return FALSE;
        if (GetAsyncKeyState(VK_SHIFT))
            PrevDlgCtrl();
        else
            NextDlgCtrl();
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) || msg->hwnd == this)
            return FALSE;
        bool previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        CWnd* next = GetNextDlgGroupItem(msg->hwnd, previous);
        // With a single control in the group there is nowhere to move, but the key is still used
        // up. A radio button reached this way is clicked as well, so the selection follows the
        // focus.
        if (next && next != msg->hwnd) {
            next->SetFocus();
            if (auto* radio = dynamic_cast<CButton*>(next); radio && radio->GetButtonStyle() == BS_AUTORADIOBUTTON)
                radio->Click();
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answered before CWnd::WindowProc is reached, so derived dialogs override OnInitDialog, whose
    // return value tells CreateIndirect whether to set the focus.
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Closing the window is turned into the Cancel command, so it runs the same OnCancel as the
    // Cancel button and Escape.
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- Data exchange --------------------------------------------------------------------------

CWnd* CDataExchange::PrepareCtrl(UINT id)
{
    // Recorded before the lookup, because UpdateData uses this id to return the focus after a
    // failure. A DDV call must therefore directly follow the DDX call of the same control.
    m_idLastControl = id;
    m_bEditLastControl = false;
    return m_pDlgWnd->GetDlgItem(id);
}

CWnd* CDataExchange::PrepareEditCtrl(UINT id)
{
    CWnd* control = PrepareCtrl(id);
    // Must come after PrepareCtrl, which clears this flag.
    m_bEditLastControl = true;
    return control;
}

// Leaves DoDataExchange at once, so the exchanges after the failing one are not done, and those
// before it have already changed their variables.
void CDataExchange::Fail()
{
    throw this;
}

// Saving copies from control to variable and loading goes the other way. If the control does not
// exist, the variable is left as it was.
void DDX_Text(CDataExchange* dx, UINT id, CString& value)
{
    CWnd* control = dx->PrepareEditCtrl(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = control->GetWindowText();
    else
        control->SetWindowText(value);
}

static std::string Narrow(const CString& text)
{
    std::string out;
    // Characters outside ASCII become a question mark, at which strtol stops, so a text holding
    // one is rejected as a number.
    for (char16_t c : text)
        out.push_back(c < 128 ? char(c) : '?');
    return out;
}

void DDX_Text(CDataExchange* dx, UINT id, long& value)
{
    CWnd* control = dx->PrepareEditCtrl(id);
    if (!control)
        return;
    if (!dx->m_bSaveAndValidate) {
        std::string s = std::to_string(value);
        control->SetWindowText(CString(s.begin(), s.end()));
        return;
    }
    std::string s = Narrow(control->GetWindowText());
    char* end = nullptr;
    long parsed = std::strtol(s.c_str(), &end, 10);
    // Trailing blanks are allowed: "12 " gives 12, while "12a" stops at the a and is refused. Fail
    // throws, so the variable keeps its old value then.
    while (end && *end == ' ')
        ++end;
    if (s.empty() || !end || *end) {
        AfxMessageBox(u"Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = parsed;
}

// Uses the long version for both directions. When that one fails it throws past the assignment, so
// the int stays unchanged.
void DDX_Text(CDataExchange* dx, UINT id, int& value)
{
    long wide = value;
    DDX_Text(dx, id, wide);
    value = int(wide);
}

void DDX_Check(CDataExchange* dx, UINT id, int& value)
{
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = int(control->SendMessage(BM_GETCHECK));
    else
        control->SendMessage(BM_SETCHECK, WPARAM(value));
}

// The value is the position within the group, counted from the control with this id. With three
// radio buttons in a row and the second checked, saving gives 1; with none checked it gives -1,
// and loading -1 clears them all.
void DDX_Radio(CDataExchange* dx, UINT id, int& value)
{
    CWnd* first = dx->PrepareCtrl(id);
    CWnd* parent = dx->m_pDlgWnd;
    if (!first)
        return;
    const auto& kids = parent->GetChildren();
    auto it = std::find(kids.begin(), kids.end(), first);
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (; it != kids.end(); ++it, ++index) {
        CWnd* w = *it;
        // The group runs up to the next child with WS_GROUP. The first control usually has that
        // style itself, so it is left out of the test. The result depends on the order of the
        // children.
        if (w != first && (w->GetStyle() & WS_GROUP))
            break;
        auto* button = dynamic_cast<CButton*>(w);
        if (!button)
            continue;
        if (dx->m_bSaveAndValidate) {
            if (button->GetCheck())
                value = index;
        } else {
            button->SetCheck(index == value ? 1 : 0);
        }
    }
}

void DDX_CBString(CDataExchange* dx, UINT id, CString& value)
{
    auto* combo = dynamic_cast<CComboBox*>(dx->PrepareCtrl(id));
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate) {
        int sel = combo->GetCurSel();
        value.clear();
        if (sel >= 0)
            combo->GetLBText(sel, value);
    } else {
        int index = combo->FindStringExact(-1, value);
        // An exact match is tried first, so that an entry merely similar to the value is not
        // chosen while the exact one is in the list.
        if (index < 0)
            index = combo->SelectString(-1, value);
        combo->SetCurSel(index);
    }
}

void DDX_CBIndex(CDataExchange* dx, UINT id, int& value)
{
    auto* combo = dynamic_cast<CComboBox*>(dx->PrepareCtrl(id));
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate)
        value = combo->GetCurSel();
    else
        combo->SetCurSel(value);
}

// Matches the whole string only, with no looser second search as in the combo box version.
void DDX_LBString(CDataExchange* dx, UINT id, CString& value)
{
    auto* list = dynamic_cast<CListBox*>(dx->PrepareCtrl(id));
    if (!list)
        return;
    if (dx->m_bSaveAndValidate) {
        value.clear();
        if (list->GetCurSel() >= 0)
            list->GetText(list->GetCurSel(), value);
    } else {
        list->SetCurSel(list->FindStringExact(-1, value));
    }
}

void DDX_LBIndex(CDataExchange* dx, UINT id, int& value)
{
    auto* list = dynamic_cast<CListBox*>(dx->PrepareCtrl(id));
    if (!list)
        return;
    if (dx->m_bSaveAndValidate)
        value = list->GetCurSel();
    else
        list->SetCurSel(value);
}

void DDX_Control(CDataExchange* dx, UINT id, CWnd& control)
{
    // DoDataExchange runs on each UpdateData call, but a control object may be attached just once,
    // so later calls stop here.
    if (control.IsWindow())
        return;
    dx->PrepareCtrl(id);
    control.SubclassDlgItem(id, dx->m_pDlgWnd);
}

// Loading limits what can be typed into the edit control; saving checks the length, counted in
// UTF-16 units. The edit control is found through the last prepared id, so the matching DDX_Text
// must come just before.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (!dx->m_bSaveAndValidate) {
        if (auto* edit = dynamic_cast<CEdit*>(dx->m_pDlgWnd->GetDlgItem(dx->m_idLastControl)))
            edit->SetLimitText(UINT(maxChars));
        return;
    }
    if (int(value.size()) > maxChars) {
        std::string s = "Please enter no more than " + std::to_string(maxChars) + " characters.";
        AfxMessageBox(CString(s.begin(), s.end()), MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

// Both limits are allowed values: with 1 to 10, 10 passes and 11 fails. By then DDX_Text has
// stored the number, so the variable can hold a refused value after UpdateData returns FALSE.
void DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue)
{
    if (!dx->m_bSaveAndValidate)
        return;
    if (value < minValue || value > maxValue) {
        std::string s =
            "Please enter a number from " + std::to_string(minValue) + " to " + std::to_string(maxValue) + ".";
        AfxMessageBox(CString(s.begin(), s.end()), MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    DDV_MinMaxLong(dx, value, minValue, maxValue);
}

// ---- Dialog bar ----------------------------------------------------------------------------------

namespace {

// Makes the template's controls in a bar (the same factory as dialogs).
void CreateTemplateControls(CWnd* bar, const DialogTemplate& t, std::vector<std::unique_ptr<CWnd>>& owned)
{
    for (const ControlTemplate& c : t.controls) {
        std::unique_ptr<CWnd> control = CreateControlObject(c.kind);
        // The bar's vector owns the controls that were created; one that fails is freed at the end
        // of the loop pass and left out.
        if (control->CreateEx(c.exStyle, c.text, c.style | WS_CHILD, c.rect, bar, c.id))
            owned.push_back(std::move(control));
    }
}

} // namespace

bool CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (!t)
        return false;
    // Only the template's height is used for the bar: a dialog line of 0 0 240 26 gives 26. Its
    // position, width, caption and style play no part.
    if (!CreateBar(parent, style, id, t->rect.bottom - t->rect.top))
        return false;
    CreateTemplateControls(this, *t, m_ownedChildren);
    return true;
}

SIZE CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    return CControlBar::CalcFixedLayout(stretch, horizontal);
}
