#pragma once
// CTarvaleDoc, the game's one document: it owns the engine and the title
// line that the view writes across the top of the city.

#include "platform/ui/app.h"

#include <memory>
#include <string>

class CEngine;

constexpr LPARAM HINT_TITLE_LINE = 1;
constexpr LPARAM HINT_REDRAW_CITY = 2;

// "Mon YYYY <name> $funds": the month's short name, the year, the first 31
// characters of the name and the funds in the language's money picture.
std::u16string FormatTitleLine(int32_t tickCount, int startYear, const std::u16string& cityName, int32_t funds,
                               const std::string& language, const std::u16string monthShortNames[12]);

// A string object carried by an update hint.
class CTitleText : public CCmdTarget {
public:
    explicit CTitleText(std::u16string text) : m_text(std::move(text)) {}
    std::u16string m_text;
};

class CTarvaleDoc : public CDocument {
public:
    CTarvaleDoc();
    ~CTarvaleDoc() override;
    BOOL OnNewDocument() override { return CDocument::OnNewDocument(); }

    void UpdateTitleLine();
    void RedrawAllViews() { UpdateAllViews(nullptr, 0, nullptr); }

    std::unique_ptr<CEngine> m_engine;
    std::u16string m_titleLine;
};

extern CTarvaleDoc* g_doc;
