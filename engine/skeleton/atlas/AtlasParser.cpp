/*
 * Parses the atlas text line by line into an Atlas. parse cuts the text at line breaks and feeds
 * each piece to a Reader, which decides from the current page and region whether it is a page
 * name, a region name or a property. A region is collected in the Reader and reaches the atlas
 * only when the next region, a blank line or the end of the text closes it. The first bad line
 * stops parsing with a numbered error and leaves the atlas partly filled, so the caller must
 * discard it. Suspected truncation yields just a warning.
 */
#include "engine/skeleton/atlas/AtlasParser.h"

#include "engine/skeleton/atlas/Atlas.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace engine::skeleton {

namespace {

// Bound on the magnitude of each parsed number, 1048576; it also keeps the conversion from double
// to int in range.
constexpr int kMaxPixels = 1 << 20;

std::string_view trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Returns views into s, so the parts are valid only as long as its text is. Empty parts are kept:
// "1,2," gives three, which makes parseInts reject it when two are expected.
std::vector<std::string_view> splitValues(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The <= lets a trailing comma, or an empty input, still produce its empty part.
    while (start <= s.size()) {
        std::size_t comma = s.find(',', start);
        if (comma == std::string_view::npos) comma = s.size();
        parts.push_back(trim(s.substr(start, comma - start)));
        start = comma + 1;
    }
    return parts;
}

// Goes through strtod, so fractions are accepted and cut towards zero: "12.7" gives 12 and "-3.9"
// gives -3. out is written only on success.
bool parseInt(std::string_view s, int& out) {
    if (s.empty() || s.size() > 40) return false;
    // strtod needs a terminated string, which a view does not provide.
    std::string text(s);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would otherwise
    // reject a good number.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // Refuses text without a number, trailing characters such as "12px", and "inf" or "nan", which
    // strtod accepts.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    if (v > kMaxPixels || v < -kMaxPixels) return false;
    out = static_cast<int>(v);
    return true;
}

// Requires exactly count values. Elements before a bad one have already been written when this
// returns false, so out is usable only on true.
bool parseInts(std::string_view value, int* out, std::size_t count) {
    std::vector<std::string_view> parts = splitValues(value);
    if (parts.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!parseInt(parts[i], out[i])) return false;
    return true;
}

bool parseFormat(std::string_view s, AtlasPage::Format_e& out) {
    using F = AtlasPage::Format_e;
    static const std::pair<std::string_view, F> kNames[] = {
        {"Alpha", F::ALPHA}, {"Intensity", F::INTENSITY}, {"LuminanceAlpha", F::LUMINANCE_ALPHA},
        {"RGB565", F::RGB565}, {"RGBA4444", F::RGBA4444}, {"RGB888", F::RGB888}, {"RGBA8888", F::RGBA8888}};
    for (const auto& [name, f] : kNames)
        if (s == name) { out = f; return true; }
    return false;
}

bool parseFilter(std::string_view s, AtlasPage::Filter_e& out) {
    using F = AtlasPage::Filter_e;
    static const std::pair<std::string_view, F> kNames[] = {
        {"Nearest", F::NEAREST}, {"Linear", F::LINEAR}, {"MipMap", F::MIPMAP},
        {"MipMapNearestNearest", F::MIPMAP_NEAREST_NEAREST}, {"MipMapLinearNearest", F::MIPMAP_LINEAR_NEAREST},
        {"MipMapNearestLinear", F::MIPMAP_NEAREST_LINEAR}, {"MipMapLinearLinear", F::MIPMAP_LINEAR_LINEAR}};
    for (const auto& [name, f] : kNames)
        if (s == name) { out = f; return true; }
    return false;
}

// State carried from line to line. page is null between page blocks, and region holds the one
// still being filled, null while page properties are read. The references tie it to the arguments
// of one parse call.
struct Reader {
    Reader(const std::string& f, Atlas& a, std::string& e) : folder(f), atlas(a), error(e) {}

    const std::string& folder;
    Atlas& atlas;
    std::string& error;
    int lineNumber = 0;
    AtlasPage* page = nullptr;
    std::unique_ptr<AtlasRegion> region;
    bool regionHasOrig = false;
    bool regionHasSize = false;
    // Name of the first finished region that had no "size" line, kept for the final warning.
    std::string regionWithoutSize;

    bool fail(const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    }

    // Does nothing without an open region, so it can be called at every possible boundary.
    void finishRegion() {
        if (!region) return;
        // Without an "orig" line the packed size is the original size. This waits until the region
        // closes because "size" may come after other properties.
        if (!regionHasOrig) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
        if (!regionHasSize && regionWithoutSize.empty()) regionWithoutSize = region->name;
        atlas.addRegion(std::move(region));
        region.reset();
    }

    bool pageProperty(std::string_view key, std::string_view value) {
        if (key == "size") {
            int wh[2];
            if (!parseInts(value, wh, 2) || wh[0] < 0 || wh[1] < 0) return fail("bad page size");
            page->setSize(wh[0], wh[1]);
        } else if (key == "format") {
            AtlasPage::Format_e f;
            if (!parseFormat(value, f)) return fail("unknown format '" + std::string(value) + "'");
            page->setFormat(f);
        } else if (key == "filter") {
            std::vector<std::string_view> parts = splitValues(value);
            AtlasPage::Filter_e minFilter, magFilter;
            // A single name serves both filters, since front and back are then the same part;
            // "Linear, Nearest" sets min and mag separately.
            if (parts.empty() || parts.size() > 2 || !parseFilter(parts[0], minFilter) ||
                !parseFilter(parts.back(), magFilter))
                return fail("unknown filter '" + std::string(value) + "'");
            page->setFilters(minFilter, magFilter);
        } else if (key == "repeat") {
            using W = AtlasPage::Wrap_e;
            if (value == "none") page->setWraps(W::CLAMP_TO_EDGE, W::CLAMP_TO_EDGE);
            else if (value == "x") page->setWraps(W::REPEAT, W::CLAMP_TO_EDGE);
            else if (value == "y") page->setWraps(W::CLAMP_TO_EDGE, W::REPEAT);
            else if (value == "xy") page->setWraps(W::REPEAT, W::REPEAT);
            else return fail("unknown repeat '" + std::string(value) + "'");
        }
        // Unknown keys are skipped without an error, while a bad value for a known key fails.
        return true;
    }

    bool regionProperty(std::string_view key, std::string_view value) {
        int v[2];
        if (key == "rotate") {
            // The region stores rotation as a flag, so of the numeric angles only 0 and 90 are
            // accepted; 180 fails.
            if (value == "true") region->rotate = true;
            else if (value == "false") region->rotate = false;
            else if (parseInt(value, v[0]) && (v[0] == 0 || v[0] == 90)) region->rotate = v[0] == 90;
            else return fail("unsupported rotate '" + std::string(value) + "'");
        } else if (key == "xy") {
            if (!parseInts(value, v, 2) || v[0] < 0 || v[1] < 0) return fail("bad xy");
            region->x = v[0];
            region->y = v[1];
        } else if (key == "size") {
            if (!parseInts(value, v, 2) || v[0] < 0 || v[1] < 0) return fail("bad size");
            region->width = v[0];
            region->height = v[1];
            regionHasSize = true;
        } else if (key == "orig") {
            // Unlike "xy" and "size", negative values pass here and in "offset".
            if (!parseInts(value, v, 2)) return fail("bad orig");
            region->originalWidth = v[0];
            region->originalHeight = v[1];
            regionHasOrig = true;
        } else if (key == "offset") {
            if (!parseInts(value, v, 2)) return fail("bad offset");
            region->offsetX = v[0];
            region->offsetY = v[1];
        } else if (key == "index") {
            if (!parseInt(value, v[0])) return fail("bad index");
            region->index = v[0];
        }
        return true;
    }

    bool line(std::string_view raw) {
        // Counted before parsing and for blank lines too, so errors name the line as an editor
        // shows it, starting at 1.
        ++lineNumber;
        std::string_view text = trim(raw);
        // A blank line closes the page block; the next non-blank line is taken as a page name.
        if (text.empty()) {
            finishRegion();
            page = nullptr;
            return true;
        }
        std::size_t colon = text.find(':');
        if (!page) {
            // A property after a blank line has no page to belong to. Before the first page
            // exists, a colon is accepted as part of the page name.
            if (colon != std::string_view::npos && !atlas.getPages().empty())
                return fail("property outside a page");
            std::string name(text);
            page = atlas.addPage(name, folder.empty() ? name : folder + "/" + name);
            return true;
        }
        // Inside a page, a line without a colon starts a new region, so the previous one must be
        // stored first.
        if (colon == std::string_view::npos) {
            finishRegion();
            region = std::make_unique<AtlasRegion>();
            region->name = std::string(text);
            region->page = page;
            regionHasOrig = false;
            regionHasSize = false;
            return true;
        }
        std::string_view key = trim(text.substr(0, colon));
        std::string_view value = trim(text.substr(colon + 1));
        // Properties go to the page until its first region opens, then to the latest region;
        // "size" therefore means the page size or the region size by position alone.
        return region ? regionProperty(key, value) : pageProperty(key, value);
    }
};

} // namespace

bool AtlasParser::parse(const std::string& text, const std::string& folder, Atlas& atlas, std::string& error,
                        std::string& warning) {
    warning.clear();
    Reader reader(folder, atlas, error);
    std::string_view all(text);
    // A zero byte suggests binary data, and would also end the text early for strtod.
    if (all.find('\0') != std::string_view::npos) {
        error = "not a text file";
        return false;
    }
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        // A last line without a line break is still parsed. Carriage returns from CRLF files are
        // removed by trim in Reader::line.
        if (end == std::string_view::npos) end = all.size();
        if (!reader.line(all.substr(start, end - start))) return false;
        start = end + 1;
    }
    // The text may end without a blank line, which leaves the last region open; without this call
    // it would be lost.
    reader.finishRegion();
    // Empty or all-blank text passes the loop without an error and is refused here.
    if (atlas.getPages().empty()) {
        error = "no page";
        return false;
    }
    // A region without a size is the stronger sign of truncation, so it takes precedence over a
    // missing final line break.
    if (!reader.regionWithoutSize.empty())
        warning = "region '" + reader.regionWithoutSize + "' has no size: the file may be cut short";
    else if (!all.empty() && all.back() != '\n')
        warning = "the last line has no line break: the file may be cut short";
    return true;
}

} // namespace engine::skeleton
