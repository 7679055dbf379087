/*
 * Runs the open and save dialog modally from a template built as text at run time, unless the
 * backend supplies an answer first. DoModal settles the folder, the parsed filters and the title
 * before the window exists, and OnInitDialog then fills the type list and the file list from them.
 * Picking a file only copies its name into the name field, and OnOK reads that field, so typed and
 * picked names meet the same checks. m_path holds the result, and the name, extension and title
 * getters cut their parts out of it.
 */
#include "platform/ui/file_dialog.h"

#include "platform/backend/backend.h"
#include "platform/files/paths.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window_system.h"

#include <cstdio>
#include <filesystem>

namespace {

// The template text in DoModal repeats these three ids as plain numbers, so both places must
// change together.
constexpr UINT ID_NAME = 1101;
constexpr UINT ID_FILES = 1102;
constexpr UINT ID_TYPES = 1103;

CString Trim(const CString& s)
{
    size_t a = s.find_first_not_of(u' ');
    if (a == CString::npos)
        return CString();
    size_t b = s.find_last_not_of(u' ');
    return s.substr(a, b - a + 1);
}

} // namespace

// Splits at each "|" and pairs the parts by position: "Towns|*.trv|All|*.*|" gives four parts and
// so two pairs.
std::vector<std::pair<CString, CString>> CFileDialog::ParseFilter(const CString& filter)
{
    std::vector<CString> parts;
    CString part;
    for (char16_t c : filter) {
        if (c == u'|') {
            parts.push_back(Trim(part));
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    // A last part without a closing "|" still counts; the blank rest after a final "|" does not.
    if (!Trim(part).empty())
        parts.push_back(Trim(part));
    std::vector<std::pair<CString, CString>> pairs;
    // Empty parts were kept above so that later descriptions stay beside their own patterns. A
    // pair with an empty half and a single leftover part are dropped here.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty() && !parts[i + 1].empty())
            pairs.push_back({parts[i], parts[i + 1]});
    // At least one pair is returned, which FillList needs when it falls back to index 0.
    if (pairs.empty())
        pairs.push_back({u"All files (*.*)", u"*.*"});
    return pairs;
}

CFileDialog::CFileDialog(bool open, const char16_t* defaultExtension, const char16_t* fileName, DWORD flags,
                         const char16_t* filter, CWnd* parent)
    : m_open(open), m_defaultExtension(defaultExtension ? defaultExtension : u""),
      m_initialName(fileName ? fileName : u""), m_filter(filter ? filter : u"")
{
    m_pParentWnd = parent;
    m_ofn.Flags = flags;
}

CString CFileDialog::GetFileName() const
{
    size_t slash = m_path.find_last_of(u"\\/");
    return slash == CString::npos ? m_path : m_path.substr(slash + 1);
}

// The extension comes without its dot: "Town.v2.trv" gives "trv", while GetFileTitle gives
// "Town.v2".
CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    size_t dot = name.rfind(u'.');
    return dot == CString::npos ? CString() : name.substr(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    size_t dot = name.rfind(u'.');
    return dot == CString::npos ? name : name.substr(0, dot);
}

INT_PTR CFileDialog::DoModal()
{
    // The folder must end in a separator, because FillList and OnOK append the pattern or name
    // directly to it.
    m_folder = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString(u"\\My Documents");
    if (m_folder.empty() || (m_folder.back() != u'\\' && m_folder.back() != u'/'))
        m_folder += u'\\';
    m_filters = ParseFilter(m_filter);
    CString title = m_ofn.lpstrTitle ? CString(m_ofn.lpstrTitle) : CString(m_open ? u"Open" : u"Save As");
    FileDialogRequest request{m_open, title, m_filter, m_initialName, m_folder};
    CString answer;
    // An answer skips the window altogether. An empty one means Cancel and leaves m_path empty.
    if (GetBackend()->TakeFileDialogAnswer(request, &answer)) {
        m_path = answer;
        return answer.empty() ? IDCANCEL : IDOK;
    }
    // The whole screen above the command bar. The name, the type and the
    // buttons come first and the list fills the rest, so that the input
    // panel, which opens over the bottom of the screen while the name is
    // typed, covers only the end of the list.
    const int height = SCREEN_HEIGHT - COMMAND_BAR_HEIGHT;
    // The list starts at y 74 and its height is client - 78, so it ends 4 pixels above the bottom
    // of the client area.
    const int client = height - GetSystemMetrics(SM_CYCAPTION) - 2;
    char text[512];
    std::snprintf(text, sizeof text,
                  "dialog 0 0 %d %d \"\"\n"
                  "ltext 1 4 6 40 14 \"Name:\"\n"
                  "edit 1101 46 4 190 18 \"\"\n"
                  "listbox 1102 4 74 232 %d \"\"\n"
                  "ltext 2 4 28 40 14 \"Type:\"\n"
                  "combo 1103 46 26 190 18 \"\"\n"
                  "defbutton 1 60 48 56 22 \"OK\" group\n"
                  "button 2 124 48 56 22 \"Cancel\"\n",
                  SCREEN_WIDTH, height, client - 4 - 74);
    ParseDialogTemplate(text, &m_template);
    m_template.caption = title;
    // The two labels were written with ids 1 and 2, which the buttons also use, so they get ids of
    // their own. The indexes 0 and 3 follow the order of the lines in the text above.
    m_template.controls[0].id = 0xFFFE;
    m_template.controls[3].id = 0xFFFD;
    m_lpDialogTemplate = &m_template;
    return CDialog::DoModal();
}

void CFileDialog::FillList()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(ID_FILES));
    auto* types = static_cast<CComboBox*>(GetDlgItem(ID_TYPES));
    if (!list || !types)
        return;
    list->ResetContent();
    // With no type selected the first filter applies.
    int type = std::max(0, types->GetCurSel());
    CString patterns = m_filters[size_t(type)].second;
    // A pattern may hold several, separated by ";".
    size_t start = 0;
    // For "*.trv;*.txt" the passes start at 0 and 6. After a closing ";" start equals the size,
    // which substr accepts, and the empty pattern is skipped.
    while (start <= patterns.size()) {
        size_t end = patterns.find(u';', start);
        CString pattern = Trim(patterns.substr(start, end == CString::npos ? CString::npos : end - start));
        if (!pattern.empty())
            for (const std::u16string& name : FindDeviceFiles(m_folder + pattern))
                if (list->FindStringExact(-1, name) < 0)
                    list->AddString(name);
        if (end == CString::npos)
            break;
        start = end + 1;
    }
}

BOOL CFileDialog::OnInitDialog()
{
    m_bFullScreen = TRUE;
    CDialog::OnInitDialog();
    GetDlgItem(ID_FILES)->ModifyStyle(0, LBS_SORT);
    auto* types = static_cast<CComboBox*>(GetDlgItem(ID_TYPES));
    // The order must stay that of m_filters, since FillList uses the selected index to look up the
    // pattern.
    for (const auto& f : m_filters)
        types->AddString(f.first);
    types->SetCurSel(0);
    SetDlgItemText(ID_NAME, m_initialName);
    FillList();
    return TRUE;
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (lParam && id == ID_FILES && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        auto* list = static_cast<CListBox*>(GetDlgItem(ID_FILES));
        // The name has to be in the field before OnOK runs, because OnOK reads it from there.
        SetDlgItemText(ID_NAME, list->GetItemText(list->GetCurSel()));
        if (code == LBN_DBLCLK)
            OnOK();
        return TRUE;
    }
    if (lParam && id == ID_TYPES && code == CBN_SELCHANGE) {
        FillList();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CFileDialog::OnOK()
{
    CString name = Trim(GetDlgItemText(ID_NAME));
    // Only a bare name is accepted; separators and wildcards beep and leave the dialog open.
    if (name.empty() || name.find_first_of(u"\\/:*?\"<>|") != CString::npos) {
        MessageBeep(0);
        return;
    }
    // With the default extension "trv", "Town" becomes "Town.trv", but "Town.v2" stays as typed.
    if (name.find(u'.') == CString::npos && !m_defaultExtension.empty())
        name += u"." + m_defaultExtension;
    CString path = m_folder + name;
    std::filesystem::path host;
    // A path that cannot be mapped counts as a file that does not exist.
    bool exists = MapDevicePath(path, &host) && std::filesystem::exists(host);
    if (m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
        MessageBox(this, name + u"\nFile not found.", GetWindowText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!m_open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists &&
        MessageBox(this, name + u" already exists.\nDo you want to replace it?", GetWindowText(),
                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    m_path = path;
    EndDialog(IDOK);
}
