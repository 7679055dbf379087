#pragma once
// Fonts drawn through FreeType, found through fontconfig. The face names the
// game asks for map onto metric-compatible free faces: sans ("Tahoma",
// "Arial", "System", "MS Sans Serif", "Helvetica" and any unknown name) onto
// Liberation Sans, serif ("Times New Roman", "Times") onto Liberation Serif,
// mono ("Courier New", "Courier") onto Liberation Mono. Glyphs are rendered
// one bit per pixel (no blending), so text output is exact and repeatable.

#include "platform/gdi/gdi_objects.h"

#include <memory>
#include <string>
#include <string_view>

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;

// A font description. lfHeight > 0 asks for a cell height (ascent + descent)
// in pixels, < 0 for a character (em) height, 0 for the default 12 pixels;
// lfWidth > 0 the average character width: it narrows or widens the glyphs,
// never changes their height;
// lfWeight 600 and above takes the bold face.
struct LOGFONT {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[32] = {};
};

struct TEXTMETRIC {
    int32_t tmHeight = 0;           // ascent + descent
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
    int32_t tmWeight = 0;
};

// One rendered glyph: a coverage mask of 0 and 1 bytes.
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;     // from the pen position to the first column
    int top = 0;      // from the baseline up to the first row
    int advance = 0;  // pixels to the next pen position
    std::vector<uint8_t> mask;
};

class CFont : public CGdiObject {
public:
    CFont();
    ~CFont() override;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    GdiObjectType GetObjectType() const override { return GdiObjectType::Font; }
    bool IsValid() const override;

    // False when no font file could be found or opened.
    bool CreateFontIndirect(const LOGFONT& description);
    // The common case: height, weight, italic and face.
    bool CreateFont(int height, int weight, bool italic, std::u16string_view face);
    void DeleteObject();

    const LOGFONT& GetLogFont() const { return m_description; }
    // The font file used (for diagnostics and tests).
    std::string GetFilePath() const;
    TEXTMETRIC GetTextMetrics() const;
    // The glyph of a character (the font's missing-glyph box for characters it
    // lacks); null without a font.
    const GlyphBitmap* GetGlyph(char32_t ch) const;
    // Sum of the advances of the characters.
    int MeasureWidth(std::u16string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    LOGFONT m_description;
};

// The family a face name maps onto ("Liberation Sans", "Liberation Serif" or
// "Liberation Mono").
std::string MapFaceName(std::u16string_view face);

// The font a device context uses until another is selected: the sans face,
// 13 pixels high, normal weight.
CFont* GetStockFont();
