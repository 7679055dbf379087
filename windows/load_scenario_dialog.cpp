/*
 * Lists the scenario files of one folder in an owner-drawn list box and hands back the path of the
 * one picked. The rows and the larger view of the choice share a single preview bitmap: each draw
 * reads the file into it again and copies it out at once, so nothing is kept per row. The list is
 * filled before that bitmap exists, so the drawing code checks for it. After the modal loop ends,
 * m_selection decides whether m_path counts.
 */
#include "windows/load_scenario_dialog.h"

#include "files/game_paths.h"
#include "files/narrow_text.h"
#include "files/scenario_file.h"
#include "graphics/offscreen_bitmap.h"
#include "platform/core/strings.h"
#include "platform/files/paths.h"
#include "platform/gdi/bmp.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "simulation/host.h"
#include "windows/window_host.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char16_t kScenarioFolder[] = u"\\My Documents\\";
constexpr char16_t kScenarioPattern[] = u"*.scn";
constexpr int STRING_NO_SCENARIOS = 75;
constexpr int STRING_SELECT_FIRST = 59;
constexpr int STRING_READ_ERROR = 48;
constexpr int BITMAP_PREVIEW_COLORS = 163;
// A picture chunk's rows: 66 bytes apart, 65 of them shown.
constexpr int PICTURE_ROW_BYTES = 66;
constexpr int PICTURE_SHOWN_ROWS = 64;
// Where the chosen scenario is shown below the list.
constexpr POINT kChosenPicture{5, 110};
constexpr RECT kChosenText{80, 105, 225, 270};

} // namespace

ScenarioFileList ListScenarioFiles(const std::u16string& folder, const std::vector<std::u16string>& names)
{
    ScenarioFileList list;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::u16string& name = names[i];
        if (i > 0) {
            if (!name.empty() && name[0] == u'.')
                continue;
            // The test starts at the first dot and minds case: "A.SCN" passes, while "A.B.SCN"
            // leaves "B.SCN" and "a.scn" leaves "scn", so both are dropped.
            const size_t dot = name.find(u'.');
            if (dot == std::u16string::npos || name.substr(dot + 1) != u"SCN")
                continue;
        }
        // The limit includes the terminating zero, hence ">=". With the 14-character scenario
        // folder a name of 245 characters makes 259 and fits; one of 246 is counted as too long.
        if (folder.size() + name.size() >= size_t(SCENARIO_PATH_CHARS)) {
            ++list.tooLong;
            continue;
        }
        list.paths.push_back(folder + name);
    }
    return list;
}

void ReadScenarioPreview(const std::u16string& path, OffscreenBitmap& preview, std::u16string& description)
{
    description.clear();
    // Without a bitmap the description is not read either; it stays empty.
    if (!preview.HasPicture())
        return;
    uint8_t* pixels = preview.Lock();
    const int pitch = preview.GetPitch();
    // Cleared before the file is opened: the bitmap still holds the last file drawn, whose picture
    // would otherwise show for a file that cannot be read.
    std::memset(pixels, 0, size_t(pitch) * SCENARIO_PREVIEW_SIZE);
    CFile file;
    CFileException error;
    const std::string hostPath = MapGamePath(path);
    if (!hostPath.empty() && file.OpenRead(hostPath, error)) {
        std::vector<uint8_t> picture(SCENARIO_PICTURE_BYTES, 0);
        if (ReadScenarioChunk(file, "PICT", SCENARIO_ID_PICTURE, picture.data())) {
            // Source rows lie 66 bytes apart and 65 are copied, so the last byte of each is
            // dropped; row 2 starts at byte 132. The bitmap's rows follow its own pitch instead.
            for (int row = 0; row < SCENARIO_PREVIEW_SIZE; ++row)
                std::memcpy(pixels + size_t(row) * size_t(pitch), &picture[size_t(row) * PICTURE_ROW_BYTES],
                            SCENARIO_PREVIEW_SIZE);
        }
        char text[SCENARIO_TEXT_CHARS + 1] = {};
        if (ReadScenarioChunk(file, "TEXT", SCENARIO_ID_DESCRIPTION, text)) {
            // The description may fill the buffer without a zero, so its length is the first zero
            // or SCENARIO_TEXT_CHARS, whichever comes first.
            std::string narrow(text, strnlen(text, SCENARIO_TEXT_CHARS));
            std::replace(narrow.begin(), narrow.end(), '\r', ' ');
            std::replace(narrow.begin(), narrow.end(), '\t', ' ');
            description = NarrowToWide(narrow);
        }
    }
    preview.Unlock();
}

BEGIN_MESSAGE_MAP(CLoadScenarioDialog, CGameDialog)
ON_WM_PAINT()
ON_WM_DRAWITEM()
ON_LBN_SELCHANGE(LOAD_SCENARIO_LIST, OnSelectionChange)
ON_LBN_DBLCLK(LOAD_SCENARIO_LIST, OnDoubleTap)
END_MESSAGE_MAP()

CLoadScenarioDialog::CLoadScenarioDialog(CWnd* parent) : CGameDialog(DIALOG_LOAD_SCENARIO, parent) {}

CLoadScenarioDialog::~CLoadScenarioDialog() = default;

CListBox* CLoadScenarioDialog::List()
{
    return dynamic_cast<CListBox*>(GetDlgItem(LOAD_SCENARIO_LIST));
}

BOOL CLoadScenarioDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    m_selection = -1;
    CenterDialog();

    const std::vector<std::u16string> names = FindDeviceFiles(std::u16string(kScenarioFolder) + kScenarioPattern);
    // With nothing to list the dialog ends here, before the preview is made; m_selection is still
    // -1, so the caller gets an empty path.
    if (names.empty()) {
        AfxMessageBox(LoadString(STRING_NO_SCENARIOS), MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const ScenarioFileList list = ListScenarioFiles(kScenarioFolder, names);
    // One message covers however many paths were too long; the others are still listed.
    if (list.tooLong > 0)
        AfxMessageBox(LoadString(STRING_READ_ERROR), MB_OK);
    if (CListBox* box = List()) {
        box->SetItemHeight(0, LOAD_SCENARIO_ITEM_HEIGHT);
        for (const std::u16string& path : list.paths)
            box->AddString(path);
    }
    GameWindowHost().SetCursorId(0, false);

    // The previews take the colours of the preview bitmap.
    CBitmap colors;
    m_preview = std::make_unique<OffscreenBitmap>();
    // Only an indexed bitmap has the colour table that the loop reads 256 entries from; otherwise
    // the preview is made without colours of its own.
    if (LoadBitmapResource(BITMAP_PREVIEW_COLORS, &colors) && colors.IsIndexed()) {
        PALETTEENTRY entries[256];
        const RGBQUAD* table = colors.GetColorTable();
        // The fields are copied by name because an RGBQUAD starts with blue and a PALETTEENTRY
        // with red.
        for (int i = 0; i < 256; ++i)
            entries[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
        m_previewPalette = std::make_unique<CPalette>();
        m_previewPalette->CreatePalette(entries, 256);
        m_preview->CreateWithColors(SCENARIO_PREVIEW_SIZE, SCENARIO_PREVIEW_SIZE, table);
    } else {
        m_preview->Create(SCENARIO_PREVIEW_SIZE, SCENARIO_PREVIEW_SIZE);
    }
    return TRUE;
}

void CLoadScenarioDialog::DrawPreview(CDC& dc, int x, int y)
{
    if (m_preview)
        m_preview->Draw(dc, x, y, SCENARIO_PREVIEW_SIZE, PICTURE_SHOWN_ROWS, 0, 0);
}

void CLoadScenarioDialog::OnDrawItem(int, DRAWITEMSTRUCT* item)
{
    CListBox* box = List();
    // Windows may ask an empty list box to draw item -1; the signed casts let that be caught here.
    if (!box || int(item->itemID) < 0 || int(item->itemID) >= box->GetCount())
        return;
    CDC& dc = *item->hDC;
    const RECT& r = item->rcItem;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (item->itemAction & ODA_DRAWENTIRE) {
        std::u16string description;
        // The bitmap is shared, so this row's picture has to be copied out before the next row is
        // read into it.
        if (m_preview)
            ReadScenarioPreview(box->GetItemText(int(item->itemID)), *m_preview, description);
        DrawPreview(dc, r.left + 3, r.top + 3);
        RECT text{r.left + 75, r.top, r.right - 10, r.bottom};
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(description, &text, DT_WORDBREAK | DT_NOPREFIX);
    }
    // Inverting twice restores the pixels. A selected row is inverted after a full draw or on
    // gaining the selection, and a row that loses the selection is inverted once more to look
    // normal again.
    if (selected && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        m_selection = int32_t(item->itemID);
        dc.InvertRect(r);
    } else if (!selected && (item->itemAction & ODA_SELECT)) {
        dc.InvertRect(r);
    }
}

void CLoadScenarioDialog::OnSelectionChange()
{
    if (CListBox* box = List())
        m_selection = box->GetCurSel();
    // Erasing is needed because OnPaint draws the description with a transparent background; the
    // old text would show through the new.
    InvalidateRect(nullptr, true);
}

void CLoadScenarioDialog::OnDoubleTap()
{
    if (CListBox* box = List())
        m_selection = box->GetCurSel();
    OnOK();
}

void CLoadScenarioDialog::OnPaint()
{
    CPaintDC dc(this);
    CListBox* box = List();
    if (!box || box->GetCurSel() < 0)
        return;
    std::u16string description;
    if (m_preview)
        ReadScenarioPreview(box->GetItemText(box->GetCurSel()), *m_preview, description);
    DrawPreview(dc, kChosenPicture.x, kChosenPicture.y);
    RECT text = kChosenText;
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(description, &text, DT_WORDBREAK | DT_NOPREFIX);
}

// The choice is read from the list again, not from m_selection, so the result does not depend on
// which draw or notification came last. With no choice the dialog stays open.
void CLoadScenarioDialog::OnOK()
{
    CListBox* box = List();
    const int chosen = box ? box->GetCurSel() : -1;
    if (chosen < 0) {
        AfxMessageBox(LoadString(STRING_SELECT_FIRST), MB_OK);
        return;
    }
    m_selection = chosen;
    m_path = box->GetItemText(chosen).substr(0, SCENARIO_PATH_CHARS - 1);
    EndDialog(IDOK);
}

void CLoadScenarioDialog::OnCancel()
{
    // Drawing or tapping a row may already have set m_selection, so it is put back to -1;
    // otherwise RunLoadScenarioDialog would take the cancelled dialog for a choice.
    m_selection = -1;
    EndDialog(IDCANCEL);
}

void CLoadScenarioDialog::OnDestroyDialog()
{
    CGameDialog::OnDestroyDialog();
    m_preview.reset();
    m_previewPalette.reset();
}

std::u16string RunLoadScenarioDialog()
{
    CLoadScenarioDialog dialog(AfxGetMainWnd());
    dialog.DoModal();
    return dialog.m_selection >= 0 ? dialog.m_path : std::u16string();
}
