/*
 * Both question calls log themselves first and then draw from one shared answer queue, so scripted
 * answers are used up in the order the questions come, whichever kind asks.
 */
#include "tests/support/fake_host.h"

int FakeHost::NextAnswer(int buttons)
{
    if (!answers.empty()) {
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    // Only the two button sets with a Yes get ANSWER_YES; other sets get ANSWER_OK.
    return buttons == QUESTION_YES_NO || buttons == QUESTION_YES_NO_CANCEL ? ANSWER_YES : ANSWER_OK;
}

int FakeHost::MessageBoxText(const std::u16string& text, int buttons)
{
    texts.push_back(text);
    // The button set lands in a here, but in b for AskQuestion.
    calls.push_back({"messageText", buttons});
    return NextAnswer(buttons);
}

int FakeHost::AskQuestion(int stringId, int buttons)
{
    calls.push_back({"question", stringId, buttons});
    return NextAnswer(buttons);
}

int FakeHost::Count(const std::string& what) const
{
    int n = 0;
    for (const Call& c : calls)
        n += c.what == what;
    return n;
}

std::vector<FakeHost::Call> FakeHost::Of(const std::string& what) const
{
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.what == what)
            out.push_back(c);
    return out;
}
