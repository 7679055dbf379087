#pragma once
// The scenario chooser: the scenario files of "\My Documents\" in a list,
// each drawn with its small picture and description (the file's PICT and
// TEXT chunks 128), the chosen one's shown larger below. The caller reads
// m_selection (-1: none chosen) and m_path afterwards.

#include "windows/game_dialog.h"

#include <memory>
#include <string>
#include <vector>

class OffscreenBitmap;

constexpr UINT DIALOG_LOAD_SCENARIO = 145;
constexpr UINT LOAD_SCENARIO_LIST = 245;
constexpr int LOAD_SCENARIO_ITEM_HEIGHT = 70;
constexpr int SCENARIO_PATH_CHARS = 260; // with its terminating zero
constexpr int SCENARIO_PREVIEW_SIZE = 65;

class CLoadScenarioDialog : public CGameDialog {
public:
    explicit CLoadScenarioDialog(CWnd* parent);
    ~CLoadScenarioDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroyDialog() override;

    int32_t m_selection = -1;
    std::u16string m_path; // the chosen file, at most 259 characters
    std::unique_ptr<OffscreenBitmap> m_preview;
    std::unique_ptr<CPalette> m_previewPalette;

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    void OnSelectionChange();
    void OnDoubleTap();

private:
    void DrawPreview(CDC& dc, int x, int y);
    CListBox* List();
};

// The list's entries for the file names a search of the folder returned,
// in the search's order: the first always, each further one unless its name
// starts with "." or the text after its first "." is not exactly "SCN". A
// folder and name too long for the path buffer is left out and counted.
struct ScenarioFileList {
    std::vector<std::u16string> paths;
    int tooLong = 0;
};
ScenarioFileList ListScenarioFiles(const std::u16string& folder, const std::vector<std::u16string>& names);

// Reads a scenario file's picture (PICT 128: 65 rows of 66 bytes, 65 shown)
// into the 65 x 65 preview and its description (TEXT 128, at most 768
// bytes, carriage returns and tabs made blanks); an empty picture and text
// for what the file does not hold or cannot give.
void ReadScenarioPreview(const std::u16string& path, OffscreenBitmap& preview, std::u16string& description);

// Runs the chooser; the chosen scenario's path, empty for none.
std::u16string RunLoadScenarioDialog();
