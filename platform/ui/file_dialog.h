#pragma once
// The open and save file dialog of our own: the files of a folder of the
// handheld's paths that match the chosen filter, a name field, the filter
// list, the caller's title and the checks the flags ask for (the file must
// exist; replacing a file is confirmed). Paths are the handheld's
// ("\My Documents\Town.trv"); the files helpers map them onto the data folder.
// A headless script may answer instead (a path, or Cancel).

#include "platform/ui/dialog.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
    const char16_t* lpstrTitle = nullptr;
    const char16_t* lpstrInitialDir = nullptr;
    DWORD Flags = 0;
};

class CFileDialog : public CDialog {
public:
    // filter: pairs of "description|pattern|", ending with "|" (blanks
    // around each part are ignored).
    CFileDialog(bool open, const char16_t* defaultExtension = nullptr, const char16_t* fileName = nullptr,
                DWORD flags = 0, const char16_t* filter = nullptr, CWnd* parent = nullptr);
    INT_PTR DoModal() override;

    CString GetPathName() const { return m_path; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    OPENFILENAME m_ofn;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The filter's (description, pattern) pairs.
    static std::vector<std::pair<CString, CString>> ParseFilter(const CString& filter);

private:
    bool m_open;
    CString m_defaultExtension;
    CString m_initialName;
    CString m_filter;
    CString m_folder;
    CString m_path;
    std::vector<std::pair<CString, CString>> m_filters;
    DialogTemplate m_template;
    void FillList();
};
