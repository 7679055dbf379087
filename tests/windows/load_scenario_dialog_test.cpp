/*
 * Tests how scenario files are listed, chosen and previewed. ListScenarioFiles is checked alone on
 * given names; the dialog tests put real files into a temporary data folder and drive the list and
 * buttons with scripted taps; the last test reads previews straight into a bitmap. Message boxes
 * are answered from a queue, so an answer has to be queued before the step that opens the box. The
 * dialog names files by the game's own path, \My Documents\, while the tests create them through
 * GetDocumentsFolder.
 */
#include "windows/load_scenario_dialog.h"

#include "graphics/offscreen_bitmap.h"
#include "platform/files/paths.h"
#include "platform/ui/window_system.h"
#include "tests/support/scenario_maker.h"
#include "tests/support/temp_folder.h"
#include "tests/windows/window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace sm = scenario_maker;

class LoadScenarioTest : public GameWindowTest<> {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        // The data folder has to be set first, because the documents folder created next is
        // expected inside it.
        SetDataFolder(std::filesystem::path(m_data.path()));
        std::filesystem::create_directories(GetDocumentsFolder());
    }
    void TearDown() override
    {
        // The setting is global, so it is cleared before m_data goes away with the fixture and
        // leaves it pointing at a removed folder.
        SetDataFolder({});
        GameWindowTest::TearDown();
    }
    std::string Document(const std::string& name) const { return (GetDocumentsFolder() / name).string(); }
    // One byte is enough where only the listing matters, as that goes by the name and not the
    // content.
    void Touch(const std::string& name) const { std::ofstream(Document(name)) << "x"; }
    // The list's item centre on the screen.
    static POINT ItemCentre(CWnd& dialog, int index)
    {
        auto* list = dynamic_cast<CListBox*>(dialog.GetDlgItem(LOAD_SCENARIO_LIST));
        RECT r;
        // The rectangle follows the list's scrolling, so an item must be scrolled into view before
        // its centre is asked for.
        list->GetItemRect(index, &r);
        list->ClientToScreen(&r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    std::vector<std::u16string> Listed(CWnd& dialog)
    {
        auto* list = dynamic_cast<CListBox*>(dialog.GetDlgItem(LOAD_SCENARIO_LIST));
        std::vector<std::u16string> items;
        for (int i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetItemText(i));
        return items;
    }

    TempFolder m_data;
};

TEST(ScenarioListing, TheFirstFileFoundIsAlwaysListedTheOthersOnlyWithTheExtensionSCN)
{
    const std::u16string folder = u"\\My Documents\\";
    const struct {
        std::vector<std::u16string> found;
        std::vector<std::u16string> listed;
    } cases[] = {
        {{u"a.scn"}, {u"a.scn"}},
        {{u"A.SCN", u"b.scn"}, {u"A.SCN"}},
        {{u"a.scn", u"B.SCN"}, {u"a.scn", u"B.SCN"}},
        {{u"x.scn", u".hidden.SCN", u"y.SCN"}, {u"x.scn", u"y.SCN"}},
        {{u"x.scn", u"two.dots.SCN"}, {u"x.scn"}},
        {{u".first.scn", u"z.SCN"}, {u".first.scn", u"z.SCN"}},
    };
    for (const auto& c : cases) {
        // The match is exact in case: b.scn is dropped and B.SCN kept. A further dot also drops a
        // name, as with two.dots.SCN and .hidden.SCN, but being first overrides both rules, as
        // .first.scn shows.
        const ScenarioFileList list = ListScenarioFiles(folder, c.found);
        std::vector<std::u16string> expected;
        for (const std::u16string& name : c.listed)
            expected.push_back(folder + name);
        EXPECT_EQ(list.paths, expected);
        EXPECT_EQ(list.tooLong, 0);
    }
    // 259 characters fit the path buffer with its zero; 260 do not.
    const std::u16string fits(259 - folder.size(), u'f'), over(260 - folder.size(), u'o');
    const ScenarioFileList bounded = ListScenarioFiles(folder, {fits, over + u".SCN"});
    EXPECT_EQ(bounded.paths, std::vector<std::u16string>{folder + fits});
    EXPECT_EQ(bounded.tooLong, 1);
}

TEST_F(LoadScenarioTest, AnEmptyFolderSaysSoAndChoosesNothing)
{
    Probed<CLoadScenarioDialog> dialog(nullptr);
    // Queued ahead of DoModal, since the box comes up during that call and no onInit is there to
    // answer it.
    Script().QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_selection, -1);
    ASSERT_EQ(Script().MessageBoxLog().size(), 1u);
    EXPECT_EQ(Script().MessageBoxLog()[0].text, u"No scenario files were found");
}

TEST_F(LoadScenarioTest, SelectWithoutAChoiceAsksForOneThenTheTappedFileIsChosen)
{
    // The expected list relies on the folder being read in name order, with Bay.scn first.
    Touch("Bay.scn");  // the first found: listed whatever its case
    Touch("Cove.SCN");
    Touch("Dune.scn"); // a later one in lower case: not listed
    Probed<CLoadScenarioDialog> dialog(nullptr);
    dialog.show = true;
    std::vector<std::u16string> listed;
    bool openAfterRefusal = false;
    dialog.onInit = [&](auto& self) {
        listed = Listed(self);
        // The tap on OK with nothing selected brings up the refusal, so its answer must already be
        // waiting.
        Script().QueueMessageBoxAnswer(IDOK);
        const POINT ok = PointIn(self.GetDlgItem(IDOK));
        Script().Tap(ok.x, ok.y);
        // Pumping here handles the tap while still inside onInit; without it Closed() would be
        // read before the dialog had reacted.
        PumpMessagesUntil(GetTickCount() + 50);
        openAfterRefusal = !self.Closed();
        // The list shows one item at a time: scrolled to the second.
        dynamic_cast<CListBox*>(self.GetDlgItem(LOAD_SCENARIO_LIST))->SetTopIndex(1);
        const POINT item = ItemCentre(self, 1);
        Script().Tap(item.x, item.y);
        PumpMessagesUntil(GetTickCount() + 50);
        // This tap is left in the queue for the dialog's own loop, which then ends with IDOK.
        Script().Tap(ok.x, ok.y);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"\\My Documents\\Bay.scn", u"\\My Documents\\Cove.SCN"}));
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(Script().MessageBoxLog().size(), 1u);
    EXPECT_EQ(Script().MessageBoxLog()[0].text, u"You must select a scenario first");
    EXPECT_EQ(dialog.m_selection, 1);
    EXPECT_EQ(dialog.m_path, u"\\My Documents\\Cove.SCN");
}

TEST_F(LoadScenarioTest, ADoubleTapChoosesAndCancelChoosesNothing)
{
    Touch("Bay.scn");
    for (bool cancel : {false, true}) {
        Probed<CLoadScenarioDialog> dialog(nullptr);
        dialog.show = true;
        dialog.onInit = [&](auto& self) {
            const POINT item = ItemCentre(self, 0);
            Script().Tap(item.x, item.y);
            if (cancel) {
                const POINT c = PointIn(self.GetDlgItem(IDCANCEL));
                Script().Tap(c.x, c.y);
            } else {
                // A second tap on the same point with no pause between makes the double tap, which
                // closes the dialog with IDOK and no button.
                Script().Tap(item.x, item.y);
            }
        };
        EXPECT_EQ(dialog.DoModal(), cancel ? IDCANCEL : IDOK);
        // After Cancel the selection is -1 although an item was tapped: a highlighted item is not
        // yet a choice.
        EXPECT_EQ(dialog.m_selection, cancel ? -1 : 0);
        // Both rounds tap the same place. Without the wait the first tap of the second round could
        // pair with the last of the first and choose the file.
        PumpMessagesUntil(GetTickCount() + 600); // past the double-tap time
    }
}

TEST_F(LoadScenarioTest, ANameTooLongForThePathIsRefusedWithTheReadError)
{
    Touch("Bay.scn");
    // The path of 264 characters exceeds the 259 that fit, while the name alone, at 250, stays
    // within the 255 that common file systems allow, so the file can be created.
    Touch(std::string(246, 'L') + ".SCN"); // 14 + 250 characters
    Probed<CLoadScenarioDialog> dialog(nullptr);
    std::vector<std::u16string> listed;
    dialog.onInit = [&](auto& self) {
        listed = Listed(self);
        self.EndDialog(IDCANCEL);
    };
    Script().QueueMessageBoxAnswer(IDOK);
    dialog.DoModal();
    EXPECT_EQ(listed, std::vector<std::u16string>{u"\\My Documents\\Bay.scn"});
    // The long name costs one message and its own entry; the dialog still opens and lists the
    // other file.
    ASSERT_EQ(Script().MessageBoxLog().size(), 1u);
    EXPECT_EQ(Script().MessageBoxLog()[0].text, u"Error Reading File");
}

TEST_F(LoadScenarioTest, APreviewIsTheFilesPictureAndDescriptionOrNothing)
{
    std::string longText(1000, 'w');
    // Characters 3 to 5 probe the control codes: the carriage return and the tab become spaces and
    // the line feed is kept, which gives "www \n w".
    longText[3] = '\r';
    longText[4] = '\n';
    longText[5] = '\t';
    sm::WriteBare(Document("full.scn"), {{"TEXT", 128, sm::Text(longText)}, {"PICT", 128, sm::Picture(40)}});
    // This text has number 129, not the 128 of the full file, and there is no picture, so nothing
    // of it belongs in a preview.
    sm::WriteBare(Document("bare.scn"), {{"TEXT", 129, sm::Text("a briefing only")}});
    std::ofstream(Document("broken.scn")) << "not a city file";
    OffscreenBitmap preview;
    ASSERT_TRUE(preview.Create(SCENARIO_PREVIEW_SIZE, SCENARIO_PREVIEW_SIZE));
    std::u16string description;

    ReadScenarioPreview(u"\\My Documents\\full.scn", preview, description);
    // The text of 1000 characters is cut to 768.
    ASSERT_EQ(description.size(), 768u);
    EXPECT_EQ(description.substr(0, 7), u"www \n w");
    uint8_t* pixels = preview.Lock();
    const int pitch = preview.GetPitch();
    EXPECT_EQ(pixels[0], 40);
    // A pixel is found at y * pitch + x, here x = 17 and y = 9. The values fit a picture that
    // rises by one per 8 pixels each way: 9 / 8 = 1 and 17 / 8 = 2 on top of 40.
    EXPECT_EQ(pixels[size_t(9 * pitch + 17)], 40 + 1 + 2);
    EXPECT_EQ(pixels[size_t(64 * pitch + 64)], 40 + 8 + 8);
    preview.Unlock();

    for (const char16_t* empty : {u"\\My Documents\\bare.scn", u"\\My Documents\\broken.scn",
                                  u"\\My Documents\\missing.scn"}) {
        // The bitmap and text still hold the full preview on the first round, so this shows that a
        // failed read clears both and does not leave the last file's preview standing.
        ReadScenarioPreview(empty, preview, description);
        EXPECT_TRUE(description.empty());
        pixels = preview.Lock();
        int nonZero = 0;
        for (int y = 0; y < SCENARIO_PREVIEW_SIZE; ++y)
            for (int x = 0; x < SCENARIO_PREVIEW_SIZE; ++x)
                nonZero += pixels[size_t(y * pitch + x)] != 0;
        preview.Unlock();
        EXPECT_EQ(nonZero, 0);
    }
}

} // namespace
