// kavlo_mkicon: writes the station icons a data database names, as simple .ico files.
//
//   kavlo_mkicon --db <database> --out <folder> [--stamp <file>]
//
// Every icon file named by StationPalette.PaletteIconFilename, StationType.StationIconFilename
// and StationType.GenericIconFilename is drawn, plus "Unknown.ico", the picture of a station
// whose type no table of allocation knows. An icon is a 32x32 rounded tile in a colour
// chosen from its name (grey for names ending in "-Grey", the generic pictures) with the
// type's initials, so each type is recognisable in the diagram and the palette.
#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Width and height of the icon in pixels, shared by Draw and Ico. Ico stores it in single bytes of
// the icon directory, so it must stay below 256.
constexpr int kSize = 32;

// 5x7 capitals and digits, one byte per row, bit 4 = leftmost pixel.
struct Glyph {
    char ch;
    std::array<uint8_t, 7> rows;
};
// Holds capitals only, which is why Initials returns upper case. The entry for '?' must stay: Draw
// falls back to it without a further check.
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

// Returns a pointer into the constant table, or null for a character that has no glyph.
const std::array<uint8_t, 7>* GlyphOf(char c)
{
    for (const auto& g : kGlyphs)
        if (g.ch == c)
            return &g.rows;
    return nullptr;
}

// Initials of the type: the capitals and digits that start its words ("Land Mobile" -> "LM",
// "2ndary Radar" -> "2R", "EarthStation" -> "ES"), at most two.
std::string Initials(const std::string& stem)
{
    // A character is taken when it starts a word or is a capital, and the loop stops at two. "land
    // mobile" gives "LM", since word starts are raised to capitals, and "VHF Radio" gives "VH",
    // because the second capital comes before the next word.
    std::string out;
    bool wordStart = true;
    for (size_t i = 0; i < stem.size() && out.size() < 2; ++i) {
        unsigned char c = static_cast<unsigned char>(stem[i]);
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        if (wordStart || std::isupper(c))
            out += static_cast<char>(std::toupper(c));
        wordStart = false;
    }
    // A name without letters or digits still gets a sign to draw.
    return out.empty() ? "?" : out;
}

// One pixel. An alpha of 0 marks the area outside the tile, from which Ico builds the transparency
// mask.
struct Rgba {
    uint8_t r, g, b, a;
};

// Returns the picture as kSize rows of kSize pixels, top row first; Ico depends on that layout.
// The same name gives the same picture on each run.
std::vector<Rgba> Draw(const std::string& name)
{
    std::string stem = fs::path(name).stem().string();
    // The suffix is cut off before the initials are taken, so the grey picture carries the same
    // letters as the coloured one. A stem that is nothing but "-Grey" is too short for the test
    // and is kept whole.
    bool grey = stem.size() > 5 && stem.compare(stem.size() - 5, 5, "-Grey") == 0;
    if (grey)
        stem.resize(stem.size() - 5);
    // An FNV-1a hash of the stem in lower case, so names that differ only in case share a colour.
    // std::hash would not do here, as its values may differ between libraries.
    uint32_t h = 2166136261u;
    for (char c : stem)
        h = (h ^ static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(c)))) * 16777619u;
    // Each channel takes other bits of the hash and falls between 60 and 209 (60 + 149), which
    // fits a byte and stays darker than the white letters.
    Rgba fill{static_cast<uint8_t>(60 + h % 150), static_cast<uint8_t>(60 + (h >> 8) % 150),
              static_cast<uint8_t>(60 + (h >> 16) % 150), 255};
    if (grey)
        fill = {160, 160, 160, 255};
    const Rgba border{40, 40, 40, 255};
    const Rgba ink{255, 255, 255, 255};

    std::vector<Rgba> px(kSize * kSize, Rgba{0, 0, 0, 0});
    // Tests a point against a square with rounded corners of radius 4. The point is compared with
    // the nearest point of the inner square: with inset 1, (1,1) is measured from (5,5), and 16 +
    // 16 exceeds 16, so it is outside, while (5,1) gives 0 + 16 and is inside.
    auto inside = [](int x, int y, int inset) {
        const int lo = inset, hi = kSize - 1 - inset, r = 4;
        if (x < lo || x > hi || y < lo || y > hi)
            return false;
        int cx = x < lo + r ? lo + r : (x > hi - r ? hi - r : x);
        int cy = y < lo + r ? lo + r : (y > hi - r ? hi - r : y);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    // Pixels within inset 1 but not within inset 3 form the border, two pixels wide along the
    // straight edges. The rest outside stays transparent.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (inside(x, y, 1))
                px[y * kSize + x] = inside(x, y, 3) ? fill : border;

    // Glyphs at twice their size, centred.
    const std::string text = Initials(stem);
    const int scale = 2, gw = 5 * scale, gap = 2;
    // Two letters take 2 * 10 + 2 = 22 pixels and start at x = 5; one letter takes 10 and starts
    // at 11. The height of 14 puts the top at y = 9, so the text stays inside the tile.
    const int width = static_cast<int>(text.size()) * gw + (static_cast<int>(text.size()) - 1) * gap;
    int x0 = (kSize - width) / 2;
    const int y0 = (kSize - 7 * scale) / 2;
    for (char c : text) {
        const auto* rows = GlyphOf(c);
        if (!rows)
            rows = GlyphOf('?');
        // Each set bit of the glyph becomes a block of scale by scale pixels; 0x10 >> gx walks the
        // five columns from the left.
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx)
                if ((*rows)[gy] & (0x10 >> gx))
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            px[(y0 + gy * scale + sy) * kSize + x0 + gx * scale + sx] = ink;
        x0 += gw + gap;
    }
    return px;
}

// Writes the low byte first by shifting, so the file comes out the same whatever the byte order of
// the machine. Put32 does likewise.
void Put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One 32x32 32-bit image: icon directory, bitmap header (height doubled for the mask),
// bottom-up BGRA rows, then the 1-bit AND mask (set = transparent).
std::string Ico(const std::vector<Rgba>& px)
{
    // Mask rows are padded to whole groups of 32 bits: 32 pixels need 4 bytes. The image then
    // takes 40 + 4096 + 128 = 4264 bytes, a size the directory entry must state exactly.
    const uint32_t maskRow = ((kSize + 31) / 32) * 4;
    const uint32_t imageSize = 40 + kSize * kSize * 4 + maskRow * kSize;
    std::string s;
    // The directory header: a reserved 0, type 1 for an icon, and one image. The 16-byte entry for
    // that image follows.
    Put16(s, 0);
    Put16(s, 1);
    Put16(s, 1);
    s += static_cast<char>(kSize);
    s += static_cast<char>(kSize);
    s += '\0';
    s += '\0';
    Put16(s, 1);
    Put16(s, 32);
    Put32(s, imageSize);
    // Offset of the image from the start of the file: the 6-byte header plus one 16-byte entry. A
    // second image would move it.
    Put32(s, 6 + 16);
    // The bitmap header starts here, and its first field is its own length.
    Put32(s, 40);
    Put32(s, kSize);
    Put32(s, kSize * 2);
    Put16(s, 1);
    Put16(s, 32);
    Put32(s, 0);
    Put32(s, kSize * kSize * 4);
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, 0);
    for (int y = kSize - 1; y >= 0; --y)
        for (int x = 0; x < kSize; ++x) {
            const Rgba& p = px[y * kSize + x];
            s += static_cast<char>(p.b);
            s += static_cast<char>(p.g);
            s += static_cast<char>(p.r);
            s += static_cast<char>(p.a);
        }
    // The mask runs bottom-up like the colours, with the leftmost pixel in the highest bit: x = 10
    // sets 0x20 in byte 1. It repeats the alpha channel for programs that read only the mask.
    for (int y = kSize - 1; y >= 0; --y) {
        std::string row(maskRow, '\0');
        for (int x = 0; x < kSize; ++x)
            if (px[y * kSize + x].a == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        s += row;
    }
    return s;
}

// Adds the names to the set and keeps those already in it, such as the one main puts there.
// Returns false when the database cannot be opened or the query cannot be compiled, for instance
// because a table is missing.
bool ReadNames(const std::string& db, std::set<std::string>& names)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "kavlo_mkicon: cannot open %s: %s\n", db.c_str(), sqlite3_errmsg(h));
        sqlite3_close(h);
        return false;
    }
    const char* sql =
        "SELECT PaletteIconFilename FROM StationPalette UNION SELECT StationIconFilename FROM StationType "
        "UNION SELECT GenericIconFilename FROM StationType";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "kavlo_mkicon: %s: %s\n", db.c_str(), sqlite3_errmsg(h));
        sqlite3_close(h);
        return false;
    }
    // A NULL file name comes back as a null pointer and is passed over; an empty one is added here
    // and skipped later by main.
    while (sqlite3_step(st) == SQLITE_ROW)
        if (const unsigned char* t = sqlite3_column_text(st, 0))
            names.insert(reinterpret_cast<const char*>(t));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string db, out, stamp;
    // Arguments are read in pairs of option and value, so a complete command line has an odd argc,
    // counting the program's own name. The check below turns an even count away as an option
    // without its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--db")
            db = argv[i + 1];
        else if (a == "--out")
            out = argv[i + 1];
        else if (a == "--stamp")
            stamp = argv[i + 1];
    }
    if (db.empty() || out.empty() || argc % 2 == 0) {
        std::fprintf(stderr, "usage: kavlo_mkicon --db <database> --out <folder> [--stamp <file>]\n");
        return 2;
    }
    std::set<std::string> names{"Unknown.ico"};
    if (!ReadNames(db, names))
        return 1;
    std::error_code ec;
    // A failure here is not reported at once; it shows when the first icon cannot be written.
    fs::create_directories(out, ec);
    for (const auto& name : names) {
        // Names come from the database: keep each file inside the output folder.
        fs::path p = fs::path(name);
        // A name such as "a/b.ico" has a parent path and is passed over with a message. That does
        // not fail the run, and the other icons are still written.
        if (name.empty() || p.has_parent_path() || p.filename() != p || name == "." || name == "..") {
            std::fprintf(stderr, "kavlo_mkicon: skipping icon name that is not a plain file name: %s\n",
                         name.c_str());
            continue;
        }
        std::ofstream f(fs::path(out) / p, std::ios::binary | std::ios::trunc);
        const std::string data = Ico(Draw(name));
        f.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!f) {
            std::fprintf(stderr, "kavlo_mkicon: cannot write %s\n", (fs::path(out) / p).c_str());
            return 1;
        }
    }
    // Reached only when no write failed. The count is that of the names collected, skipped ones
    // included.
    if (!stamp.empty())
        std::ofstream(stamp) << names.size() << " icons\n";
    return 0;
}
