// Fonts through FreeType; font files found through fontconfig.
#include "platform/gdi/font.h"

#include "platform/core/strings.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <unordered_map>

namespace {

// The one FreeType library of the process (main thread only).
FT_Library Library()
{
    // Initialised on the first call, and a failure is remembered as null, so every later
    // CreateFontIndirect fails as well.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            lib = nullptr;
        }
        return lib;
    }();
    return library;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        // The cast matters because tolower is undefined for negative values, which the bytes of
        // non-ASCII UTF-8 are where char is signed.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

struct FontFile {
    std::string path;
    int index = 0;
};

// The file of a family in a weight and slant, found once per combination.
FontFile FindFontFile(const std::string& family, bool bold, bool italic)
{
    // Keys look like "Liberation Sans|bi" for bold italic. A failed search is stored too, as an
    // empty path, so it is not repeated.
    static std::map<std::string, FontFile> cache;
    std::string key = family + (bold ? "|b" : "|r") + (italic ? "i" : "");
    auto it = cache.find(key);
    if (it != cache.end()) {
        return it->second;
    }
    FontFile found;
    static bool initialised = [] {
        if (!FcInit()) {
            return false;
        }
        // Fontconfig keeps its configuration until it is told to let go.
        std::atexit(FcFini);
        return true;
    }();
    if (initialised) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // Both substitutions must come before the match: they apply the configuration's rules and
        // fill in the properties the pattern leaves open. FcFontMatch returns the closest font
        // installed, which may belong to another family than the one asked for.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                // The string belongs to the match pattern, so it is copied before the pattern is
                // destroyed below. The index picks one face out of a file that holds several.
                found.path = reinterpret_cast<const char*>(file);
                if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
                    found.index = index;
                }
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    cache[key] = found;
    return found;
}

// Converts FreeType's 26.6 fixed point, 64 units to the pixel, to the nearest whole pixel: 95
// gives 1 and 96 gives 2.
int RoundPixels(FT_Pos value) { return int((value + 32) >> 6); }

}  // namespace

// The comparison ignores case. Sans names need no list of their own, since whatever is not
// recognised, an empty name included, ends up there.
std::string MapFaceName(std::u16string_view face)
{
    std::string name = Lower(Utf16ToUtf8(face));
    if (name == "times new roman" || name == "times" || name == "serif" || name == "liberation serif") {
        return "Liberation Serif";
    }
    if (name == "courier new" || name == "courier" || name == "monospace" || name == "liberation mono") {
        return "Liberation Mono";
    }
    return "Liberation Sans";
}

// Everything that depends on the opened face lives here, so releasing this one object drops the
// face, its metrics and its rendered glyphs together.
struct CFont::Impl {
    FT_Face face = nullptr;
    std::string path;
    TEXTMETRIC metrics;
    bool underline = false;
    // Filled by GetGlyph on demand, which is why const measuring calls can change it.
    mutable std::unordered_map<char32_t, GlyphBitmap> glyphs;

    ~Impl()
    {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

CFont::CFont() = default;
CFont::~CFont() = default;

bool CFont::IsValid() const { return m_impl != nullptr; }

// Pointers handed out by GetGlyph die with the cache here. The description is kept, so GetLogFont
// still answers with the last request.
void CFont::DeleteObject() { m_impl.reset(); }

std::string CFont::GetFilePath() const { return m_impl ? m_impl->path : std::string(); }

bool CFont::CreateFont(int height, int weight, bool italic, std::u16string_view face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    // Longer names are cut to 31 characters; the zero-filled field then still ends with a
    // terminator.
    size_t n = std::min(face.size(), std::size(lf.lfFaceName) - 1);
    std::copy_n(face.begin(), n, lf.lfFaceName);
    return CreateFontIndirect(lf);
}

// Drops the old font first, so after a failure the object is invalid rather than still holding its
// former face. The new face is built in a local Impl and moved into place once it has been sized,
// so each early return frees what was opened so far.
bool CFont::CreateFontIndirect(const LOGFONT& description)
{
    DeleteObject();
    m_description = description;
    FT_Library library = Library();
    if (!library) {
        return false;
    }
    // The face name ends at its terminator or at the end of the field.
    const char16_t* nameEnd = std::find(std::begin(description.lfFaceName), std::end(description.lfFaceName), u'\0');
    std::u16string_view faceName(description.lfFaceName, size_t(nameEnd - description.lfFaceName));
    // Only two weights are told apart: 600 and above takes the bold file, anything lower the
    // regular one.
    bool bold = description.lfWeight >= FW_SEMIBOLD;
    bool italic = description.lfItalic != 0;
    FontFile file = FindFontFile(MapFaceName(faceName), bold, italic);
    if (file.path.empty()) {
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->path = file.path;
    if (FT_New_Face(library, file.path.c_str(), file.index, &impl->face) != 0) {
        // Keeps the destructor of Impl from releasing a face that was never opened.
        impl->face = nullptr;
        return false;
    }
    // The default of 12 is positive and therefore a cell height, not an em height.
    int height = description.lfHeight == 0 ? 12 : description.lfHeight;
    FT_Size_RequestRec request{};
    // A positive height is the cell (ascent + descent), a negative one the em.
    request.type = height > 0 ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL;
    // The size goes in as 26.6 fixed point, so both 13 and -13 become 832; the sign has already
    // chosen the request type. The width left at 0 follows the height.
    request.height = FT_Long(std::abs(height)) << 6;
    if (FT_Request_Size(impl->face, &request) != 0) {
        return false;
    }
    // A width asks for narrower (or wider) characters of the same height:
    // the hinted glyphs are scaled across so that the average character,
    // the letter x, is that wide.
    FT_Fixed widthScale = 0x10000;
    if (description.lfWidth > 0 &&
        FT_Load_Char(impl->face, U'x', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
        impl->face->glyph->linearHoriAdvance > 0) {
        // Both numbers are 16.16 fixed point. Asking for width 6 when the unhinted x advances 8
        // pixels gives 0.75, or 0xC000. The matrix keeps the vertical factor at 1.0 and applies to
        // the glyphs loaded from here on.
        widthScale = FT_DivFix(FT_Fixed(description.lfWidth) << 16, impl->face->glyph->linearHoriAdvance);
        FT_Matrix matrix{widthScale, 0, 0, 0x10000};
        FT_Set_Transform(impl->face, &matrix, nullptr);
    }
    const FT_Size_Metrics& m = impl->face->size->metrics;
    TEXTMETRIC& tm = impl->metrics;
    tm.tmAscent = RoundPixels(m.ascender);
    // FreeType gives the descender as a negative number below the baseline; the sign is turned so
    // that descent counts as a positive height.
    tm.tmDescent = RoundPixels(-m.descender);
    // Added up from the rounded parts, so ascent and descent always make exactly the height that
    // line spacing and text backgrounds use.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    int em = RoundPixels(FT_Pos(impl->face->size->metrics.y_ppem) << 6);
    tm.tmInternalLeading = std::max(0, tm.tmHeight - em);
    tm.tmExternalLeading = 0;
    // The size metrics know nothing of the transform, so the width factor is applied by hand.
    tm.tmMaxCharWidth = RoundPixels(FT_MulFix(m.max_advance, widthScale));
    tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    impl->underline = description.lfUnderline != 0;
    // The move must come before the next call, because GetGlyph works on m_impl. The average width
    // is then the advance of the x as it will really be drawn, hinted and scaled.
    m_impl = std::move(impl);
    const GlyphBitmap* x = GetGlyph(U'x');
    m_impl->metrics.tmAveCharWidth = x ? x->advance : 0;
    return true;
}

TEXTMETRIC CFont::GetTextMetrics() const { return m_impl ? m_impl->metrics : TEXTMETRIC{}; }

// Renders a character on first use and answers from the cache afterwards. The pointer stays good
// while more glyphs are added, since unordered_map does not move its elements, but not beyond
// DeleteObject or a new creation. If loading or rendering fails, an empty glyph with advance 0 is
// cached.
const GlyphBitmap* CFont::GetGlyph(char32_t ch) const
{
    if (!m_impl) {
        return nullptr;
    }
    auto it = m_impl->glyphs.find(ch);
    if (it != m_impl->glyphs.end()) {
        return &it->second;
    }
    GlyphBitmap glyph;
    FT_Face face = m_impl->face;
    // A character the font lacks yields index 0, which is the missing-glyph box.
    FT_UInt index = FT_Get_Char_Index(face, ch);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        glyph.width = int(bm.width);
        glyph.rows = int(bm.rows);
        glyph.left = face->glyph->bitmap_left;
        glyph.top = face->glyph->bitmap_top;
        glyph.advance = RoundPixels(face->glyph->advance.x);
        glyph.mask.assign(size_t(glyph.width) * size_t(glyph.rows), 0);
        for (int y = 0; y < glyph.rows; ++y) {
            const unsigned char* row = bm.buffer + y * bm.pitch;
            for (int x = 0; x < glyph.width; ++x) {
                // FreeType packs eight pixels to a byte, leftmost in the highest bit, and the mask
                // unpacks them to a byte each. Column 10 is read from byte 1, shifted right by 5.
                glyph.mask[size_t(y * glyph.width + x)] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            }
        }
    }
    return &m_impl->glyphs.emplace(ch, std::move(glyph)).first->second;
}

// No kerning is applied, so the width of a text is the sum of the widths of its parts, which
// DrawText relies on to place the shortcut line. Measuring may render glyphs not seen before.
int CFont::MeasureWidth(std::u16string_view text) const
{
    int width = 0;
    for (char16_t c : text) {
        const GlyphBitmap* g = GetGlyph(c);
        width += g ? g->advance : 0;
    }
    return width;
}

// Made on the first call and shared by all callers. The pointer is never null, but the font behind
// it is invalid if no file could be opened, so check IsValid.
CFont* GetStockFont()
{
    static CFont font;
    static bool made = font.CreateFont(13, FW_NORMAL, false, u"System");
    (void)made;
    return &font;
}
