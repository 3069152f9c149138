/*
 * Sorts regions by size and lays them out in rows on atlas pages, then turns the finished layout
 * into text. pack tries page sizes with shelve as a dry run, calls it again to record positions,
 * and starts another page for what is left. The pages keep pointers into the caller's region list,
 * so that list must stay alive and unmoved until atlasText has run.
 */
#include "AtlasPacker.h"

#include "SourceError.h"

#include <algorithm>
#include <sstream>

namespace content {

namespace {

// Places items in order on shelves in a w × h page; returns how many of them fit, in order.
size_t shelve(const std::vector<const RegionDef*>& items, int w, int h, int padding, std::vector<PlacedRegion>* placed)
{
    int x = padding, y = padding, shelf = 0;
    size_t count = 0;
    for (const RegionDef* item : items) {
        // With a width of 64 and padding 2, a 30-wide item at x 2 moves x to 34. A second one
        // would need 66, so it starts a new shelf.
        if (x + item->width + padding > w) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        // Checked again after the wrap. Stopping here, instead of trying smaller items, keeps the
        // placed items a prefix of the list, which pack relies on when it erases them.
        if (x + item->width + padding > w || y + item->height + padding > h)
            break;
        if (placed)
            placed->push_back(PlacedRegion{item, x, y});
        x += item->width + padding;
        shelf = std::max(shelf, item->height);
        ++count;
    }
    return count;
}

} // namespace

std::vector<AtlasPage> AtlasPacker::pack(const std::vector<RegionDef>& regions, int maxSize, int padding,
                                         const std::string& pageBaseName)
{
    std::vector<const RegionDef*> items;
    for (const RegionDef& region : regions) {
        // Guarantees that any region fits alone on a full-size page, so each round places at least
        // one and the loop below ends.
        if (region.width + 2 * padding > maxSize || region.height + 2 * padding > maxSize)
            throw SourceError(region.where + ": region '" + region.name + "' is larger than a page of " +
                              std::to_string(maxSize));
        items.push_back(&region);
    }
    // Tall items first keeps shelves evenly filled. The name settles ties, so the input order does
    // not matter for regions with different names.
    std::sort(items.begin(), items.end(), [](const RegionDef* a, const RegionDef* b) {
        if (a->height != b->height)
            return a->height > b->height;
        if (a->width != b->width)
            return a->width > b->width;
        return a->name < b->name;
    });

    std::vector<AtlasPage> pages;
    while (!items.empty()) {
        AtlasPage page;
        // The first page has no number and the second gets 2: base.png, base2.png.
        page.file = pageBaseName + (pages.empty() ? "" : std::to_string(pages.size() + 1)) + ".png";
        // The smallest page (by area, then the wider) that holds everything left; else a
        // full-size page, and the rest go on.
        int w = maxSize, h = maxSize;
        bool found = false;
        // The area doubles each round, and for one area the widths run from large to small, so 64
        // by 32 is tried before 32 by 64. Shapes longer than 2 to 1 are skipped.
        for (long area = 32 * 32; area <= long(maxSize) * maxSize && !found; area *= 2)
            for (int cw = maxSize; cw >= 32 && !found; cw /= 2) {
                long ch = area / cw;
                if (ch < 32 || ch > maxSize || cw > 2 * ch || ch > 2 * cw)
                    continue;
                if (shelve(items, cw, int(ch), padding, nullptr) == items.size()) {
                    w = cw, h = int(ch);
                    found = true;
                }
            }
        page.width = w;
        page.height = h;
        size_t count = shelve(items, w, h, padding, &page.regions);
        items.erase(items.begin(), items.begin() + long(count));
        pages.push_back(std::move(page));
    }
    return pages;
}

std::string AtlasPacker::atlasText(const std::vector<AtlasPage>& pages)
{
    std::ostringstream out;
    for (const AtlasPage& page : pages) {
        out << "\n" << page.file << "\n";
        out << "size: " << page.width << "," << page.height << "\n";
        out << "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
        for (const PlacedRegion& placed : page.regions) {
            const RegionDef& r = *placed.region;
            out << r.name << "\n";
            out << "  rotate: false\n";
            out << "  xy: " << placed.x << ", " << placed.y << "\n";
            out << "  size: " << r.width << ", " << r.height << "\n";
            // Equal to size, with a zero offset, because pack places regions at their full size.
            out << "  orig: " << r.width << ", " << r.height << "\n";
            out << "  offset: 0, 0\n";
            out << "  index: -1\n";
        }
    }
    return out.str();
}

} // namespace content
