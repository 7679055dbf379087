/*
 * Turns the simulation's date, city name and funds into one line of text and passes it to the
 * views. UpdateTitleLine reads the globals, FormatTitleLine builds the text, and a CTitleText hint
 * carries it to the view, which makes it the document's title. The line is also kept in
 * m_titleLine, which the view draws when it paints.
 */
#include "shell/tarvale_doc.h"

#include "platform/core/strings.h"
#include "windows/number_format.h"
#include "shell/tarvale_app.h"
#include "simulation/city_state.h"
#include "simulation/engine.h"

#include <cstdio>

CTarvaleDoc* g_doc = nullptr;

namespace {
constexpr int STRING_EDITING_TERRAIN = 413;
constexpr size_t TITLE_NAME_CHARS = 31;
} // namespace

std::u16string FormatTitleLine(int32_t tickCount, int startYear, const std::u16string& cityName, int32_t funds,
                               const std::string& language, const std::u16string monthShortNames[12])
{
    // tickCount must not be negative: the remainder would be negative too and index before
    // monthShortNames.
    int month = (tickCount / DAYS_PER_MONTH) % MONTHS_PER_YEAR;
    int year = startYear + tickCount / DAYS_PER_YEAR;
    char yearText[16];
    std::snprintf(yearText, sizeof yearText, "%4d", year);
    std::u16string text = monthShortNames[month];
    text += u' ';
    for (const char* p = yearText; *p; ++p)
        text += static_cast<char16_t>(*p);
    text += u" <";
    text += cityName.substr(0, TITLE_NAME_CHARS);
    text += u"> ";
    text += FormatMoney(funds, language);
    return text;
}

CTarvaleDoc::CTarvaleDoc() : m_engine(std::make_unique<CEngine>())
{
    g_doc = this;
    SetTitle(u"Starting up TovEngine...");
}

CTarvaleDoc::~CTarvaleDoc()
{
    // The engine goes while g_doc still points here; g_doc is cleared only if no later document
    // has taken it.
    m_engine.reset();
    if (g_doc == this)
        g_doc = nullptr;
}

void CTarvaleDoc::UpdateTitleLine()
{
    if (g_app && g_app->m_exiting)
        return;
    if (g_gameMode == GAME_MODE_TERRAIN) {
        // The hint object lives on the stack, so it is valid only during UpdateAllViews.
        CTitleText text(LoadString(STRING_EDITING_TERRAIN));
        UpdateAllViews(nullptr, HINT_TITLE_LINE, &text);
        return;
    }
    if (g_cityName.empty())
        return;
    static const std::u16string kNoNames[12];
    const std::u16string* names = g_app ? g_app->m_monthShortNames : kNoNames;
    m_titleLine = FormatTitleLine(g_tickCount, g_startYear, g_cityName, g_cityFunds,
                                  g_app ? g_app->m_language : std::string(), names);
    CTitleText text(m_titleLine);
    UpdateAllViews(nullptr, HINT_TITLE_LINE, &text);
}
