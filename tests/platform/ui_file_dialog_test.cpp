// The open and save file dialog over a temporary data folder.
#include "platform/files/paths.h"
#include "platform/gdi/dc.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window_dc.h"
#include "ui_fixture.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the file list of the dialog being run, from inside its loop.
class CListReader : public CWnd {
public:
    std::vector<CString> names;
    // A WM_USER posted before DoModal waits until the dialog's own loop delivers it. The last
    // modal dialog is the one being run; with none open the message goes to the default handler,
    // and a control that is no list box yields no names.
    LRESULT DefWindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_USER && !GetModalDialogs().empty()) {
            auto* list = dynamic_cast<CListBox*>(GetModalDialogs().back()->GetDlgItem(1102));
            for (int i = 0; list && i < list->GetCount(); ++i)
                names.push_back(list->GetItemText(i));
            return 0;
        }
        return CWnd::DefWindowProc(message, w, l);
    }
};

class UiFileDialog : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The process id keeps runs side by side out of each other's folder, and the removal
        // clears what an earlier run with the same id left behind.
        m_folder = fs::temp_directory_path() / ("tarvale_file_dialog_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "My Documents");
        // Two names match the filter in different letter case and one does not match, so the list
        // shows both the filtering and its disregard of case.
        for (const char* name : {"Alpha.trv", "beta.TRV", "notes.txt"})
            std::ofstream(m_folder / "My Documents" / name) << "x";
        SetDataFolder(m_folder);
    }
    void TearDown() override
    {
        // Unset before the folder is deleted, so the platform is not left pointing at a folder
        // that is gone.
        SetDataFolder({});
        fs::remove_all(m_folder);
        UiTest::TearDown();
    }
    fs::path m_folder;
};

constexpr const char16_t* kCityFilter = u"Tarvale City (*.TRV) | *.TRV ||";

// The typed "beta" gets the default extension and comes back as "beta.trv", while the folder holds
// "beta.TRV": the must-exist check has to ignore case, and the result keeps the extension as
// given, not as stored.
TEST_F(UiFileDialog, ListsTheMatchingFilesAndReturnsTheTypedNameWithItsExtension)
{
    CListReader reader;
    ASSERT_TRUE(reader.CreateEx(0, CString(), WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
    reader.PostMessage(WM_USER);
    CFileDialog dialog(true, u"trv", nullptr, OFN_FILEMUSTEXIST, kCityFilter);
    dialog.m_ofn.lpstrTitle = u"Load Saved Game";
    Script().Type(u"beta");
    Script().Key(VK_RETURN);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(reader.names, (std::vector<CString>{u"Alpha.trv", u"beta.TRV"}));
    EXPECT_EQ(dialog.GetPathName(), u"\\My Documents\\beta.trv");
    EXPECT_EQ(dialog.GetFileName(), u"beta.trv");
    EXPECT_EQ(dialog.GetFileTitle(), u"beta");
}

// Return is refused with a message box, which the queued answer closes, and the dialog stays open,
// so Escape is needed to end it. The message names the file with the extension added.
TEST_F(UiFileDialog, MissingFileIsRefusedWhenItMustExist)
{
    CFileDialog dialog(true, u"trv", nullptr, OFN_FILEMUSTEXIST, kCityFilter);
    Script().QueueMessageBoxAnswer(IDOK);
    Script().Type(u"Gamma");
    Script().Key(VK_RETURN);
    Script().Key(VK_ESCAPE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(Script().MessageBoxLog().size(), 1u);
    EXPECT_NE(Script().MessageBoxLog()[0].text.find(u"Gamma.trv"), CString::npos);
}

// The suggested file exists from SetUp, so each Return asks, and the answers are used in the order
// queued. The question takes the dialog's title as its caption, trailing space included.
TEST_F(UiFileDialog, ReplacingAFileAsksFirst)
{
    CFileDialog dialog(false, u"trv", u"Alpha.trv", OFN_OVERWRITEPROMPT, u"Tarvale files (*.trv)| *.trv ||");
    dialog.m_ofn.lpstrTitle = u"Tarvale (*.trv) ";
    Script().QueueMessageBoxAnswer(IDNO);
    Script().QueueMessageBoxAnswer(IDYES);
    Script().Key(VK_RETURN);   // asked, No: the dialog stays
    Script().Key(VK_RETURN);   // asked, Yes
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Script().MessageBoxLog().size(), 2u);
    EXPECT_EQ(Script().MessageBoxLog()[0].caption, u"Tarvale (*.trv) ");
    EXPECT_EQ(dialog.GetPathName(), u"\\My Documents\\Alpha.trv");
}

// No keys are scripted: each DoModal takes the next queued answer instead. A path gives IDOK, an
// answer without one gives IDCANCEL, and both calls are logged, with the filter text unparsed.
TEST_F(UiFileDialog, ScriptedAnswersReplaceTheDialog)
{
    Script().QueueFileDialogAnswer(u"\\My Documents\\Town.trv");
    Script().QueueFileDialogAnswer(CString());
    CFileDialog first(true, u"trv", nullptr, 0, kCityFilter);
    first.m_ofn.lpstrTitle = u"Load Saved Game";
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.GetPathName(), u"\\My Documents\\Town.trv");
    CFileDialog second(false, u"trv", u"Town.trv", OFN_OVERWRITEPROMPT, kCityFilter);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    ASSERT_EQ(Script().FileDialogLog().size(), 2u);
    EXPECT_EQ(Script().FileDialogLog()[0].title, u"Load Saved Game");
    EXPECT_EQ(Script().FileDialogLog()[0].filter, kCityFilter);
    EXPECT_FALSE(Script().FileDialogLog()[1].open);
    EXPECT_EQ(Script().FileDialogLog()[1].initialName, u"Town.trv");
}

TEST_F(UiFileDialog, FilterTextGivesDescriptionAndPatternPairs)
{
    // The blanks around the bar are trimmed, and the closing bars add no second pair.
    auto pairs = CFileDialog::ParseFilter(u"Tarvale Tilesets (*.tpk) | *.tpk ||");
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, u"Tarvale Tilesets (*.tpk)");
    EXPECT_EQ(pairs[0].second, u"*.tpk");
    EXPECT_EQ(CFileDialog::ParseFilter(u"").front().second, u"*.*");
}

} // namespace

namespace {

// Records, from inside the loop of the modal window being run, where that
// window and its controls lie on the screen, and whether each text control
// holds all of its text.
class CLayoutReader : public CWnd {
public:
    std::vector<RECT> rects;
    // This flag and the next start true and are only ever cleared, so one bad control in either
    // reading is enough to fail the check.
    bool textsFit = true;
    bool buttonsClearOfThePanel = true;
    LRESULT DefWindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_USER && !GetModalDialogs().empty()) {
            CWnd* dialog = GetModalDialogs().back();
            RECT r;
            dialog->GetWindowRect(&r);
            rects.push_back(r);
            // Stays empty while no panel is shown, and an empty rectangle intersects nothing, so
            // the buttons then count as clear.
            RECT panel{};
            if (IsInputPanelShown() && GetInputPanelWindow())
                GetInputPanelWindow()->GetWindowRect(&panel);
            for (CWnd* child : dialog->GetChildren()) {
                child->GetWindowRect(&r);
                rects.push_back(r);
                RECT under;
                if (dynamic_cast<CButton*>(child) && IntersectRect(&under, r, panel))
                    buttonsClearOfThePanel = false;
                if (dynamic_cast<CStatic*>(child)) {
                    RECT client, need;
                    child->GetClientRect(&client);
                    // Measured at the control's width with the height left open: wrapping lets the
                    // bottom grow, and a single word wider than the control pushes the right edge
                    // out, so both are compared. The sizes hold only with the control's own font
                    // selected.
                    need = RECT{0, 0, client.right, 0};
                    CWindowDC dc(child);
                    dc.SelectObject(child->GetFont());
                    dc.DrawText(child->GetWindowText(), &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                    textsFit = textsFit && need.bottom <= client.bottom && need.right <= client.right;
                }
            }
            return 0;
        }
        return CWnd::DefWindowProc(message, w, l);
    }
};

TEST_F(UiFileDialog, TheDialogAndALongMessageFitAboveTheCommandBarWithAllTheirText)
{
    CLayoutReader reader;
    ASSERT_TRUE(reader.CreateEx(0, CString(), WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
    // An empty list is a failure in itself, since the loop would pass without checking anything if
    // the reader had not run.
    auto above = [](const std::vector<RECT>& rects) {
        EXPECT_FALSE(rects.empty());
        for (const RECT& r : rects) {
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.bottom, SCREEN_HEIGHT - COMMAND_BAR_HEIGHT);
            EXPECT_LE(r.right, SCREEN_WIDTH);
        }
    };
    reader.PostMessage(WM_USER);
    CFileDialog dialog(true, u"trv", nullptr, OFN_FILEMUSTEXIST, kCityFilter);
    Script().Key(VK_ESCAPE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    above(reader.rects);
    // The name field has the focus and the input panel is up: OK and Cancel
    // stay where they can be tapped.
    EXPECT_TRUE(reader.buttonsClearOfThePanel);

    // Without this the file dialog's rectangles would still be in the list checked for the message
    // box. The reader's message is posted again because the first one has been used up.
    reader.rects.clear();
    reader.PostMessage(WM_USER);
    Script().Key(VK_RETURN);
    MessageBox(nullptr,
               u"Due to your bungling management, your city has dropped into irretrievable debt. A delegation "
               u"of citizens gently escort you from your office. The City Council believes that 50 outstanding "
               u"bonds are enough.",
               u"Tarvale", MB_OK | MB_ICONEXCLAMATION);
    above(reader.rects);
    EXPECT_TRUE(reader.textsFit);
}

} // namespace
