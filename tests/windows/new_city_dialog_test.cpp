/*
 * Tests the new city dialog as a player uses it, by tapping its controls and typing on the shown
 * window. The helpers pump messages after their input, so a step has taken effect before the next
 * begins, all within onInit; the checks after DoModal read the name, year and difficulty the
 * dialog kept. Covered are the defaults, the choices, an empty or overlong name, and the tips that
 * open on top of the dialog.
 */
#include "windows/new_city_dialog.h"

#include "platform/ui/window_system.h"
#include "tests/windows/window_fixture.h"
#include "windows/text_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The dialog as the player meets it: shown, then the test's taps.
class ProbedNewCity : public Probed<CNewCityDialog> {
public:
    // The dialog has to be shown, since the taps are aimed at screen points and must land on its
    // controls.
    ProbedNewCity() : Probed<CNewCityDialog>(nullptr) { show = true; }
};

class NewCityDialogTest : public GameWindowTest<> {
protected:
    void TapControl(CWnd& dialog, UINT id)
    {
        POINT p = PointIn(dialog.GetDlgItem(id));
        Script().Tap(p.x, p.y);
        PumpMessagesUntil(GetTickCount() + 30);
    }
    // Selects the whole name and types a new one.
    void TypeName(CWnd& dialog, const std::u16string& name)
    {
        // The tap gives the field the focus, without which the typed characters would go to
        // another control.
        TapControl(dialog, NEW_CITY_NAME);
        dialog.GetDlgItem(NEW_CITY_NAME)->SendMessage(EM_SETSEL, 0, -1);
        // The backspace deletes the selected text by itself, so an empty name also empties the
        // field; typing nothing would leave the old name there.
        Script().Type(u"\b" + name);
        PumpMessagesUntil(GetTickCount() + 30);
    }
};

TEST_F(NewCityDialogTest, OkWithoutAChangeGivesTheDefaultsAndCancelKeepsThem)
{
    for (UINT button : {UINT(IDOK), UINT(IDCANCEL)}) {
        ProbedNewCity dialog;
        dialog.onInit = [&](auto& self) {
            if (button == IDCANCEL) {
                // What Cancel leaves behind is not taken.
                TypeName(self, u"Changed");
                // Button 107 is the fourth year choice, so a dialog that copied its controls on
                // Cancel would give 3 and not 0.
                TapControl(self, 107);
            }
            TapControl(self, button);
        };
        EXPECT_EQ(dialog.DoModal(), INT_PTR(button));
        EXPECT_EQ(dialog.m_cityName, u"New City");
        EXPECT_EQ(dialog.m_yearChoice, 0);
        EXPECT_EQ(dialog.m_difficulty, 0);
    }
}

TEST_F(NewCityDialogTest, TheNameYearAndDifficultyChosenAreTaken)
{
    const struct {
        UINT year;
        UINT difficulty;
        int yearChoice;
        int difficultyChoice;
    } cases[] = {{104, 109, 0, 0}, {105, 111, 1, 2}, {107, 110, 3, 1}, {106, 109, 2, 0}};
    for (const auto& c : cases) {
        ProbedNewCity dialog;
        dialog.onInit = [&](auto& self) {
            TypeName(self, u"Bayside");
            TapControl(self, c.year);
            TapControl(self, c.difficulty);
            TapControl(self, IDOK);
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_cityName, u"Bayside");
        EXPECT_EQ(dialog.m_yearChoice, c.yearChoice);
        EXPECT_EQ(dialog.m_difficulty, c.difficultyChoice);
    }
}

TEST_F(NewCityDialogTest, AnEmptyNameIsRefusedWithTheNamePromptAndTheFocusBackInTheField)
{
    ProbedNewCity dialog;
    bool open = false;
    bool focusInName = false;
    dialog.onInit = [&](auto& self) {
        TypeName(self, u"");
        // Typing has left the focus in the name field, so it is moved away first; otherwise
        // finding it there later would prove nothing.
        self.GetDlgItem(IDCANCEL)->SetFocus();
        // The prompt opens while TapControl is still pumping, so its answer is queued beforehand.
        Script().QueueMessageBoxAnswer(IDOK);
        TapControl(self, IDOK);
        open = !self.Closed();
        focusInName = CWnd::GetFocus() == self.GetDlgItem(NEW_CITY_NAME);
        TypeName(self, u"Upton");
        TapControl(self, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(open);
    EXPECT_TRUE(focusInName);
    ASSERT_EQ(Script().MessageBoxLog().size(), 1u);
    EXPECT_EQ(Script().MessageBoxLog()[0].text, u"You need to give your city a name to start the game.");
    EXPECT_EQ(dialog.m_cityName, u"Upton");
}

TEST_F(NewCityDialogTest, TheNameTakesThirtyTwoCharactersAndNoMore)
{
    const std::u16string thirtyTwo = u"Abcdefghijklmnopqrstuvwxyz Abcde";
    ASSERT_EQ(thirtyTwo.size(), 32u);
    ProbedNewCity dialog;
    dialog.onInit = [&](auto& self) {
        // The field itself drops the X and Y past its limit of 32. OK then accepts the name with
        // no message, as the empty log shows.
        TypeName(self, thirtyTwo + u"XY");
        TapControl(self, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_cityName, thirtyTwo);
    EXPECT_TRUE(Script().MessageBoxLog().empty());
}

TEST_F(NewCityDialogTest, EssentialTipsShowTheTipsAndComeBackToTheDialog)
{
    EXPECT_EQ(std::u16string(kEssentialTips).find(u"will allows"), std::u16string::npos);
    EXPECT_EQ(std::u16string(kEssentialTips).substr(0, 3), u"1. ");
    ProbedNewCity dialog;
    uint32_t tipsTook = 0;
    bool open = false;
    dialog.onInit = [&](auto& self) {
        // The tips run in the text window until a key closes it.
        InputEvent key;
        key.kind = InputKind::KeyDown;
        key.key = 'Q';
        // Queued before the tap because TapControl does not return until the tips are closed, and
        // nothing later in onInit could send the key.
        Script().QueueInput(key, GetTickCount() + 200);
        const uint32_t start = GetTickCount();
        TapControl(self, NEW_CITY_TIPS);
        tipsTook = GetTickCount() - start;
        open = !self.Closed();
        TapControl(self, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // An ordinary tap returns after about 30 ms of pumping, so 200 shows that the tips stayed open
    // until the key came.
    EXPECT_GE(tipsTook, 200u);
    EXPECT_TRUE(open);
}

} // namespace
