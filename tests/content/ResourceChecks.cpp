/*
 * Finds, decodes and cross-checks the built resources for the content tests. Faults travel as
 * text: the load and check functions return an empty string when the file is good and the first
 * fault otherwise, whereas resolve() returns an empty string when there is no file. loadFile()
 * picks a loader by extension, and the loaders build on each other, so an atlas or a bitmap font
 * also decodes its page pictures. checkSkeleton() goes further and compares the names in a
 * skeleton with its atlas. Loaders take full paths, while resolve() and checkSkeleton() take names
 * relative to the resource root.
 */
#include "tests/content/ResourceChecks.h"

#include "engine/base/Value.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <mpg123.h>
#include <png.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace resource_audit {

namespace {

// The size is tested first so that the unsigned subtraction cannot wrap when the text is shorter
// than the tail.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Returns an empty string for a file that cannot be opened as well as for an empty one. Callers
// get no separate signal, so the loaders report such a file as a content fault: loadJson(), for
// one, says "not valid JSON".
std::string readText(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk, which matters to fileBytes() when it is
    // used to compare pictures.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the trailing slash, so a file name can be appended directly: "fonts/a.fnt" gives "fonts/",
// and a name without a slash gives "".
std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Sets up the engine's shared FileUtils on first use and keeps the pointer. The static initialiser
// runs once, so settings changed on that shared object afterwards are not put back by a later
// call.
engine::FileUtils* files()
{
    static engine::FileUtils* s_files = [] {
        engine::FileUtils* f = engine::FileUtils::getInstance();
        f->setResourceRoot(resourceRoot() + "/");
        // The Chinese folder is listed ahead of the plain root, which is the entry "".
        f->setSearchPaths({"zh-cn/", ""});
        return f;
    }();
    return s_files;
}

std::string loadPlist(const std::string& fullPath)
{
    std::string text = readText(fullPath);
    engine::Value root;
    if (!engine::PropertyList::parse(text.data(), text.size(), root))
        return "not a property list";
    // The root's type is tested apart from parsing, since a list whose root is an array or a
    // string can be well formed and still be of no use here.
    if (root.getType() != engine::Value::Type_e::MAP)
        return "the property list's root is not a dictionary";
    return "";
}

std::string loadXml(const std::string& fullPath)
{
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_file(fullPath.c_str());
    return result ? "" : std::string("XML: ") + result.description();
}

// A text search and not a compile, so it needs no graphics context. It looks for main() and for
// the output that the stage has to write.
std::string loadShader(const std::string& fullPath)
{
    std::string text = readText(fullPath);
    if (text.find("void main") == std::string::npos)
        return "a shader without main()";
    // A vertex shader (".vsh") has to set gl_Position; anything else that loadFile() sends here is
    // a fragment shader and has to set gl_FragColor.
    const char* output = endsWith(fullPath, ".vsh") ? "gl_Position" : "gl_FragColor";
    if (text.find(output) == std::string::npos)
        return std::string("a shader that never writes ") + output;
    return "";
}

std::string loadFont(const std::string& fullPath)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return "FreeType does not start";
    FT_Face face = nullptr;
    std::string fault;
    // Index 0 opens the first face, so of a ".ttc" collection that face alone is examined.
    if (FT_New_Face(library, fullPath.c_str(), 0, &face) != 0)
        fault = "FreeType cannot open the font";
    else if (face->num_glyphs < 100)
        fault = "a font with hardly any glyphs";
    // The face stays null when opening failed. It belongs to the library, so it is released before
    // the library is shut down.
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return fault;
}

// The value of key=VALUE (or key="VALUE") on a line of a bitmap-font file.
std::string fntValue(const std::string& line, const std::string& key)
{
    // The space in front and the "=" behind make the match exact: looking for "x" does not stop at
    // "xoffset=".
    size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return "";
    // Skips the space, the key and the "=". In "char id=65 x=12 y=4" the key "x" is found at the
    // space in position 10, and 10 + 1 + 2 = 13 is where "12" begins.
    at += key.size() + 2;
    if (line[at] == '"')
        return line.substr(at + 1, line.find('"', at + 1) - at - 1);
    // For the last value on a line find() gives npos; the resulting count is far too large, and
    // substr() cuts it to the rest of the line.
    return line.substr(at, line.find(' ', at) - at);
}

// Walks the file once for the page size, the page names and the glyph boxes, then decodes the
// pages. The "common" line must come before the glyphs: until it is read the page counts as 0 x 0,
// and a glyph of any size would lie outside it.
std::string loadBitmapFont(const std::string& fullPath)
{
    std::istringstream in(readText(fullPath));
    std::string line;
    int scaleW = 0, scaleH = 0, chars = 0;
    std::vector<std::string> pages;
    while (std::getline(in, line)) {
        if (line.rfind("common ", 0) == 0) {
            scaleW = std::atoi(fntValue(line, "scaleW").c_str());
            scaleH = std::atoi(fntValue(line, "scaleH").c_str());
        } else if (line.rfind("page ", 0) == 0) {
            // The pages are decoded after the loop, when the size they must have is known.
            pages.push_back(fntValue(line, "file"));
        } else if (line.rfind("char ", 0) == 0) {
            // The space in "char " keeps the "chars count=..." line from being counted as a glyph.
            ++chars;
            int x = std::atoi(fntValue(line, "x").c_str()), y = std::atoi(fntValue(line, "y").c_str());
            int w = std::atoi(fntValue(line, "width").c_str()), h = std::atoi(fntValue(line, "height").c_str());
            // A glyph may end exactly on the page's edge: on a page 256 wide, x 240 with width 16
            // passes and with width 17 fails.
            if (x < 0 || y < 0 || x + w > scaleW || y + h > scaleH)
                return "glyph " + fntValue(line, "id") + " lies outside the page";
        }
    }
    if (pages.empty() || chars == 0)
        return "a bitmap font without pages or glyphs";
    for (const std::string& page : pages) {
        int w = 0, h = 0;
        std::string fault = loadPng(folderOf(fullPath) + page, &w, &h);
        if (!fault.empty())
            return "page " + page + ": " + fault;
        // Glyph boxes are pixels of the stated size, so a page of another size would shift the
        // letters even though each box passed the test above.
        if (w != scaleW || h != scaleH)
            return "page " + page + " is not the size the font gives";
    }
    return "";
}

// A member of an object, or an empty value of the wanted kind: a reference, so that items()
// may be walked over it in a range-for.
const json& member(const json& object, const char* key, bool array = false)
{
    // Static, because the function hands out references that must outlive the call. A
    // json::value() call would return a temporary instead, and items() walked over that in a
    // range-for would be left dangling.
    static const json s_emptyObject = json::object();
    static const json s_emptyArray = json::array();
    auto it = object.find(key);
    if (it == object.end())
        return array ? s_emptyArray : s_emptyObject;
    return *it;
}

} // namespace

std::string fileBytes(const std::string& fullPath)
{
    return readText(fullPath);
}

// Carries no slash at its end; callers add "/" before a name.
std::string resourceRoot()
{
    return RESOURCE_DIR;
}

std::string contentSourceDir()
{
    return std::string(TEST_SOURCE_DIR) + "/../content";
}

// Turns a resource name into a full path through the search paths set in files(). An empty result
// means there is no such file, and callers test for that before loading. An empty name counts as
// missing and is never looked up.
std::string resolve(const std::string& name)
{
    if (name.empty())
        return "";
    return files()->fullPathForFilename(name);
}

// Walks the folder anew on each call. Names are relative to the root and keep their language
// folder, so a Chinese twin appears as an entry of its own.
std::vector<std::string> allResources()
{
    std::vector<std::string> names;
    std::error_code error;
    // This form of is_directory() reports through the error code instead of throwing, so a missing
    // folder gives an empty list.
    if (!fs::is_directory(resourceRoot(), error))
        return names;
    // generic_string() writes forward slashes on any platform, which the prefix tests such as
    // "zh-cn/" need.
    for (const auto& entry : fs::recursive_directory_iterator(resourceRoot()))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), resourceRoot()).generic_string());
    // Directory order is unspecified; sorting makes the failures come out in the same order on
    // each run.
    std::sort(names.begin(), names.end());
    return names;
}

// Decodes the whole picture even when the caller wants the size alone, so damage in the pixel data
// is found as well. The outputs are optional and are written on success only.
std::string loadPng(const std::string& fullPath, int* width, int* height, std::vector<unsigned char>* rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, fullPath.c_str()))
        return std::string("PNG: ") + image.message;
    // Set between the two read steps: libpng then converts any colour type to 8-bit RGBA, and
    // PNG_IMAGE_SIZE depends on it. A 10 x 4 picture takes 10 * 4 * 4 = 160 bytes, rows from the
    // top down, with alpha as the fourth byte of a pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return std::string("PNG: ") + image.message;
    if (image.width == 0 || image.height == 0)
        return "PNG: empty picture";
    if (width)
        *width = int(image.width);
    if (height)
        *height = int(image.height);
    if (rgba)
        *rgba = std::move(pixels);
    return "";
}

// Decodes the sound to its end, because a file can open well and still be broken further in. The
// length comes from the decoded samples and not from what the header says.
std::string loadMp3(const std::string& fullPath, double* seconds)
{
    int error = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &error);
    if (!mh)
        return "mpg123 does not start";
    std::string fault;
    long rate = 0;
    int channels = 0, encoding = 0;
    size_t samples = 0;
    if (mpg123_open(mh, fullPath.c_str()) != MPG123_OK || mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK) {
        fault = std::string("MP3: ") + mpg123_strerror(mh);
    } else {
        std::vector<unsigned char> buffer(65536);
        size_t done = 0;
        int status = MPG123_OK;
        // "samples" counts bytes for now. The loop ends on any status but MPG123_OK, so a normal
        // end, a decoding error and a change of format in mid-file all leave it.
        while ((status = mpg123_read(mh, buffer.data(), buffer.size(), &done)) == MPG123_OK)
            samples += done;
        // The read that ends the loop may still have delivered bytes.
        samples += done;
        if (status != MPG123_DONE)
            fault = std::string("MP3 decoding stopped: ") + mpg123_strerror(mh);
        // From bytes to samples per channel: 176400 bytes of 16-bit stereo are 176400 / (2 * 2) =
        // 44100, one second at 44100 Hz.
        samples /= size_t(channels) * size_t(mpg123_encsize(encoding));
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    // Less than a fiftieth of a second counts as silence: at 44100 Hz that is fewer than 882
    // samples. An earlier fault is kept, since it says more.
    if (fault.empty() && (rate < 8000 || samples < size_t(rate) / 50))
        fault = "MP3: no sound in it";
    // The rate is still 0 when the file did not open; the test avoids dividing by it and leaves
    // the caller's value as it was.
    if (seconds && rate > 0)
        *seconds = double(samples) / double(rate);
    return fault;
}

std::string loadJson(const std::string& fullPath, json* out)
{
    std::string text = readText(fullPath);
    // No callback and no exceptions: bad text gives a discarded value, so a broken file becomes a
    // fault text and does not throw out of the test.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded())
        return "not valid JSON";
    if (out)
        *out = std::move(parsed);
    return "";
}

// Reads the atlas as a small state machine. A blank line announces a page, the next line names it,
// lines with a colon belong to the page or to the latest region, and a line without one starts a
// region. Faults end it at once, and the regions are handed out only when the whole atlas is good.
std::string loadAtlas(const std::string& fullPath, std::vector<AtlasRegion>* regions)
{
    std::istringstream in(readText(fullPath));
    std::string line;
    if (!std::getline(in, line) || !line.empty())
        return "an atlas begins with an empty line (the preloader finds pages after blank lines)";
    std::map<std::string, std::pair<int, int>> pageSizes;
    std::string page;
    AtlasRegion* current = nullptr;
    std::vector<AtlasRegion> found;
    bool expectPage = true;
    while (std::getline(in, line)) {
        if (line.empty()) {
            expectPage = true;
            continue;
        }
        size_t colon = line.find(':');
        if (expectPage) {
            // The page is decoded here, so its true size is known when its "size" line and its
            // regions are checked.
            page = line;
            int w = 0, h = 0;
            std::string fault = loadPng(folderOf(fullPath) + page, &w, &h);
            if (!fault.empty())
                return "page " + page + ": " + fault;
            pageSizes[page] = {w, h};
            expectPage = false;
            // Without a current region, the "key: value" lines that follow are read as the page's
            // own and not as those of the previous page's last region.
            current = nullptr;
            continue;
        }
        if (colon == std::string::npos) {
            found.push_back(AtlasRegion{line, page, 0, 0, 0, 0});
            // Points into the vector, which may move when it grows. That is harmless because the
            // pointer is taken anew right after each push_back().
            current = &found.back();
            continue;
        }
        // Region lines are indented: in "  xy: 2, 130" the first letter is at 2 and the colon at
        // 4, so the key is "xy" and the value " 2, 130" gives a = 2, b = 130.
        std::string key = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
        std::string value = line.substr(colon + 1);
        int a = 0, b = 0;
        // Values that are not numbers, such as "false", leave a and b at 0; the branches below
        // take up "size" and "xy" alone.
        std::sscanf(value.c_str(), " %d , %d", &a, &b);
        if (!current) {
            if (key == "size" && (a != pageSizes[page].first || b != pageSizes[page].second))
                return "page " + page + " is not the size the atlas gives";
        } else if (key == "xy") {
            current->x = a, current->y = b;
        } else if (key == "size") {
            current->width = a, current->height = b;
        }
    }
    // Checked after reading, because a region's place and size come on lines after its name. A
    // region that never gave a size still has 0 x 0 and is refused here. One that ends exactly on
    // the edge passes: x 480 with width 32 on a page 512 wide.
    for (const AtlasRegion& r : found) {
        auto [w, h] = pageSizes[r.page];
        if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > w || r.y + r.height > h)
            return "region " + r.name + " lies outside its page";
    }
    if (found.empty())
        return "an atlas without regions";
    if (regions)
        *regions = std::move(found);
    return "";
}

// Takes a name ending in ".json", relative to the root. The checks run in the order in which the
// parts refer to each other: bones, slots, skins, events, animations. Each step fills the set of
// names the later ones look up, so moving a step would report names as missing that are simply not
// read yet. The first fault ends the check.
std::string checkSkeleton(const std::string& jsonName)
{
    json skeleton;
    if (resolve(jsonName).empty())
        return jsonName + " is missing";
    std::string fault = loadJson(resolve(jsonName), &skeleton);
    if (!fault.empty())
        return fault;
    std::string atlasName = jsonName.substr(0, jsonName.size() - 5) + ".atlas";
    std::vector<AtlasRegion> regions;
    std::string atlasPath = resolve(atlasName);
    if (atlasPath.empty())
        return "no atlas " + atlasName;
    fault = loadAtlas(atlasPath, &regions);
    if (!fault.empty())
        return atlasName + ": " + fault;
    // A set of names, since each attachment below is looked up in it.
    std::set<std::string> regionNames;
    for (const AtlasRegion& r : regions)
        regionNames.insert(r.name);

    if (!skeleton.contains("skeleton") || !skeleton["skeleton"].value("spine", "").starts_with("3.8"))
        return "no \"skeleton\" header of version 3.8";
    std::set<std::string> bones, slots, events;
    for (const json& bone : skeleton.value("bones", json::array())) {
        std::string parent = bone.value("parent", "");
        // Looking in the set filled so far tests two things at once: that the parent exists and
        // that it stands earlier in the list. A bone without a parent is a root and passes.
        if (!parent.empty() && !bones.count(parent))
            return "bone " + bone.value("name", "") + " comes before its parent";
        bones.insert(bone.value("name", ""));
    }
    if (bones.empty())
        return "no bones";
    std::map<std::string, std::set<std::string>> attachments; // slot -> names in any skin
    for (const json& slot : skeleton.value("slots", json::array())) {
        if (!bones.count(slot.value("bone", "")))
            return "slot " + slot.value("name", "") + " names a missing bone";
        slots.insert(slot.value("name", ""));
    }
    bool hasDefault = false;
    for (const json& skin : skeleton.value("skins", json::array())) {
        hasDefault = hasDefault || skin.value("name", "") == "default";
        for (const auto& [slot, named] : member(skin, "attachments").items()) {
            // Slots are read before skins, so a name not found here is in no slot of the skeleton.
            if (!slots.count(slot))
                return "skin " + skin.value("name", "") + " names a missing slot " + slot;
            for (const auto& [name, attachment] : named.items()) {
                // Names are pooled over the skins, so a slot or an animation may show an
                // attachment that a single skin holds.
                attachments[slot].insert(name);
                std::string type = attachment.value("type", "region");
                // The picture is named by "path", else by "name", else by the entry's key: an
                // entry "hat" with the path "hats/red" needs the region "hats/red". Without a
                // "type" it counts as a region. Kinds other than region and mesh draw no picture
                // and need none.
                std::string region = attachment.value("path", attachment.value("name", name));
                if ((type == "region" || type == "mesh") && !regionNames.count(region))
                    return "attachment " + slot + "/" + name + " needs region " + region + ", which the atlas lacks";
            }
        }
    }
    if (!hasDefault)
        return "no default skin";
    for (const json& slot : skeleton.value("slots", json::array())) {
        // The attachment a slot shows at rest; an empty one means the slot starts bare. This needs
        // a second walk over the slots, because the attachments are known only after the skins.
        std::string setup = slot.value("attachment", "");
        if (!setup.empty() && !attachments[slot.value("name", "")].count(setup))
            return "slot " + slot.value("name", "") + " shows " + setup + ", which no skin holds";
    }
    for (const auto& [name, event] : member(skeleton, "events").items())
        events.insert(name);
    for (const auto& [name, animation] : member(skeleton, "animations").items()) {
        for (const auto& [bone, timelines] : member(animation, "bones").items()) {
            if (!bones.count(bone))
                return "animation " + name + " moves a missing bone " + bone;
            for (const auto& [type, keys] : timelines.items())
                if (type != "rotate" && type != "translate" && type != "scale" && type != "shear")
                    return "animation " + name + " has a bone timeline of unknown kind " + type;
        }
        for (const auto& [slot, timelines] : member(animation, "slots").items()) {
            if (!slots.count(slot))
                return "animation " + name + " changes a missing slot " + slot;
            // A null name in a key clears the slot, so string names alone are looked up. A slot
            // that no skin fills has an empty set here, and any name shown in it is a fault.
            for (const json& key : timelines.value("attachment", json::array()))
                if (key["name"].is_string() && !attachments[slot].count(key["name"].get<std::string>()))
                    return "animation " + name + " shows " + key["name"].get<std::string>() + ", which slot " + slot +
                           " lacks";
        }
        for (const json& key : animation.value("events", json::array()))
            if (!events.count(key.value("name", "")))
                return "animation " + name + " fires a missing event " + key.value("name", "");
    }
    return "";
}

// Chooses by the end of the name, with case counting: ".PNG" is not ".png". A skeleton's JSON is
// merely parsed here; its agreement with the atlas is checkSkeleton()'s work.
std::string loadFile(const std::string& fullPath)
{
    if (endsWith(fullPath, ".png"))
        return loadPng(fullPath);
    if (endsWith(fullPath, ".json"))
        return loadJson(fullPath);
    if (endsWith(fullPath, ".atlas"))
        return loadAtlas(fullPath);
    if (endsWith(fullPath, ".mp3"))
        return loadMp3(fullPath);
    if (endsWith(fullPath, ".plist"))
        return loadPlist(fullPath);
    if (endsWith(fullPath, ".xml"))
        return loadXml(fullPath);
    if (endsWith(fullPath, ".vsh") || endsWith(fullPath, ".fsh"))
        return loadShader(fullPath);
    if (endsWith(fullPath, ".ttf") || endsWith(fullPath, ".ttc") || endsWith(fullPath, ".otf"))
        return loadFont(fullPath);
    if (endsWith(fullPath, ".fnt"))
        return loadBitmapFont(fullPath);
    // An unknown extension is a fault and not a pass, so a new kind of resource cannot enter the
    // folder without a loader.
    return "a kind of resource the audit cannot load (teach loadFile about it)";
}

namespace {

// Walks the whole tree and collects each non-empty "Path". The key under which a node hangs comes
// along, because it tells what the path is for; elements of an array inherit the array's key.
void collectFormat2(const json& node, const std::string& key, std::vector<std::string>& out)
{
    if (node.is_object()) {
        if (node.contains("Path") && node["Path"].is_string() && !node["Path"].get<std::string>().empty()) {
            std::string path = node["Path"].get<std::string>();
            out.push_back(path);
            // A skeleton is named by its JSON, yet needs the atlas beside it: "p001/dorra.json"
            // also adds "p001/dorra.atlas". Whatever follows ".json" is kept.
            if (key == "JsonFile" && path.find(".json") != std::string::npos)
                out.push_back(path.substr(0, path.find(".json")) + ".atlas" + path.substr(path.find(".json") + 5));
            // A bitmap font needs its page too, expected under the font's own name: "a.fnt" adds
            // "a.png".
            if (endsWith(path, ".fnt"))
                out.push_back(path.substr(0, path.size() - 4) + ".png");
        }
        for (const auto& [childKey, child] : node.items())
            collectFormat2(child, childKey, out);
    } else if (node.is_array()) {
        for (const json& child : node)
            collectFormat2(child, key, out);
    }
}

// The same walk for the other layout format, where a path is a plain "path" member. Fonts and
// skeletons have members of their own, so the parent's key is not needed.
void collectFormat1(const json& node, std::vector<std::string>& out)
{
    if (node.is_object()) {
        if (node.contains("path") && node["path"].is_string() && !node["path"].get<std::string>().empty()) {
            std::string path = node["path"].get<std::string>();
            out.push_back(path);
            if (endsWith(path, ".fnt"))
                out.push_back(path.substr(0, path.size() - 4) + ".png");
        }
        // Added as it stands, so the audit expects a font name to be a file in the resource
        // folder.
        if (node.contains("fontName") && node["fontName"].is_string() && !node["fontName"].get<std::string>().empty())
            out.push_back(node["fontName"].get<std::string>());
        if (node.contains("customProperty") && node["customProperty"].is_string()) {
            // The property is a string that itself holds JSON, so it is parsed a second time.
            json custom = json::parse(node["customProperty"].get<std::string>(), nullptr, false);
            // The text in angle brackets is no file name: resolve() does not find it, and the
            // layout test then reports it as a missing reference of that layout.
            if (custom.is_discarded() || !custom.contains("JsonFile") || !custom.contains("AtlasFile"))
                out.push_back("<customProperty without JsonFile and AtlasFile>");
            else
                for (const char* key : {"JsonFile", "AtlasFile"})
                    out.push_back(custom[key].get<std::string>());
        }
        for (const auto& [childKey, child] : node.items())
            collectFormat1(child, out);
    } else if (node.is_array()) {
        for (const json& child : node)
            collectFormat1(child, out);
    }
}

} // namespace

// Lists the files a layout needs without checking that they exist. The layout's name matters in
// the first format alone, whose texture lists are relative to the layout's own folder.
std::vector<std::string> layoutReferences(const json& layout, const std::string& layoutName)
{
    std::vector<std::string> out;
    if (layout.contains("widgetTree")) {
        collectFormat1(layout["widgetTree"], out);
        const json& sheets = layout.value("textures", json::array());
        const json& pictures = layout.value("texturesPng", json::array());
        // With the layout "game/json/a.json" the entry "b.png" becomes "game/json/b.png". Paths
        // found in the widget tree are already full names and get no folder.
        for (const json& list : {sheets, pictures})
            for (const json& name : list)
                out.push_back(folderOf(layoutName) + name.get<std::string>());
    } else {
        collectFormat2(layout, "", out);
    }
    // unique() removes neighbours only, so the list is sorted first; a picture used by ten widgets
    // is then checked once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Reads the ".txt" lists line by line: a path, then optionally a range "first..last" for a number
// field in the path. Each result carries "file:line" for the failure message. Words are split at
// blanks, so a path cannot contain one.
std::vector<std::pair<std::string, std::string>> requiredPaths()
{
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<std::string> lists;
    for (const auto& entry : fs::directory_iterator(contentSourceDir() + "/required"))
        if (endsWith(entry.path().string(), ".txt"))
            lists.push_back(entry.path().string());
    // Sorted so that the order of the results does not depend on the file system.
    std::sort(lists.begin(), lists.end());
    for (const std::string& list : lists) {
        std::istringstream in(readText(list));
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Counted before any line is skipped, so the number agrees with the one an editor
            // shows.
            ++number;
            std::istringstream words(line);
            std::string path, range;
            words >> path >> range;
            if (path.empty() || path[0] == '#')
                continue;
            std::string where = fs::path(list).filename().string() + ":" + std::to_string(number);
            int first = 0, last = 0;
            size_t percent = path.find('%');
            // Without a readable range or a "%" the line stands for one plain path. A second word
            // that starts with "#" is a remark and not a range.
            if (range.empty() || range[0] == '#' || std::sscanf(range.c_str(), "%d..%d", &first, &last) != 2 ||
                percent == std::string::npos) {
                out.emplace_back(path, where);
                continue;
            }
            // One printf-style integer field: %d, %3d or %03d.
            size_t end = path.find_first_of("di", percent);
            // "%03d" gives width 3 and zero filling, "%3d" width 3 with spaces, and "%d" an empty
            // text that atoi() turns into 0, so nothing is filled.
            int width = std::atoi(path.substr(percent + 1, end - percent - 1).c_str());
            bool zero = path[percent + 1] == '0';
            // Both ends are included: "voice_%03d.mp3 9..10" gives "voice_009.mp3" and
            // "voice_010.mp3". A number longer than the width is kept whole, and a range whose end
            // lies before its start gives nothing.
            for (int n = first; n <= last; ++n) {
                std::string digits = std::to_string(n);
                if (int(digits.size()) < width)
                    digits = std::string(size_t(width) - digits.size(), zero ? '0' : ' ') + digits;
                out.emplace_back(path.substr(0, percent) + digits + path.substr(end + 1), where);
            }
        }
    }
    return out;
}

} // namespace resource_audit
