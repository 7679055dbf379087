/*
 * Runs the sign text dialog with queued taps and keys and checks the edited string, the result and
 * whether the Delete button was shown.
 */
#include "windows/sign_text_dialog.h"

#include "tests/support/modal_probe.h"
#include "tests/windows/dialog_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SignTextTest = DialogTest;

TEST_F(SignTextTest, ASignIsWrittenChangedEmptiedAndCancelled)
{
    enum Way { OK_BUTTON, DELETE_BUTTON, CANCEL_BUTTON };
    struct Case {
        const char* what;
        std::u16string before;
        std::u16string typed; // after rubbing out what was there
        Way way;
        bool ok;
        // A cancel empties the string too, so the false result is what tells it from a sign rubbed
        // out by hand.
        std::u16string after;
        // Delete is expected when there was text to begin with.
        bool deleteShown;
    } cases[] = {
        {"written", u"", u"Harbor", OK_BUTTON, true, u"Harbor", false},
        {"changed", u"Harbor", u"Old Harbor", OK_BUTTON, true, u"Old Harbor", true},
        {"emptied by hand", u"Harbor", u"", OK_BUTTON, true, u"", true},
        {"deleted", u"Harbor", u"Quay", DELETE_BUTTON, true, u"", true},
        {"cancelled", u"Harbor", u"Quay", CANCEL_BUTTON, false, u"", true},
        {"kept to 23 characters", u"", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", OK_BUTTON, true, u"ABCDEFGHIJKLMNOPQRSTUVW", false},
    };
    for (const Case& c : cases) {
        ModalProbe probe;
        bool deleteShown = false;
        probe.Then([&](CDialog& d) {
            deleteShown = d.GetDlgItem(SIGN_DELETE_BUTTON)->IsWindowVisible();
            TapControlLater(d, SIGN_TEXT_EDIT, 50);
            KeyLater(VK_END, 80);
            // End and then 30 backspaces clear the field, more than the 23 characters it can hold,
            // before the new text goes in. The button is tapped at 200 ms, after the typing.
            TypeLater(std::u16string(30, u'\b') + c.typed, 100);
            const UINT button = c.way == OK_BUTTON ? IDOK : c.way == DELETE_BUTTON ? SIGN_DELETE_BUTTON : IDCANCEL;
            TapControlLater(d, button, 200);
        });
        std::u16string text = c.before;
        EXPECT_EQ(RunSignTextDialog(text, nullptr), c.ok) << c.what;
        EXPECT_EQ(text, c.after) << c.what;
        EXPECT_EQ(deleteShown, c.deleteShown) << c.what;
        EXPECT_TRUE(probe.Done()) << c.what;
    }
}

} // namespace
