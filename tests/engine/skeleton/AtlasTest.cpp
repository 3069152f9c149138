/*
 * Checks how atlas text becomes pages and regions, when page textures are bound and freed, and how
 * damaged or shortened text is answered. Parsing needs no graphics: a recording loader, installed
 * as the shared one for the length of a test, hands out counted fake textures once a page asks for
 * one. Atlases are reference counted, so a test releases what it loads, and the texture count
 * shows whether the last owner let go. Wrong input is judged by a null result, an error text or
 * captured log lines.
 */
#include "engine/base/Ref.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/TextFile.h"
#include "engine/skeleton/atlas/AtlasTextureLoader.h"
#include "engine/skeleton/attachments/RegionAttachment.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace engine::skeleton;

namespace {

// TEST_SOURCE_DIR comes from the build, so the data is found whatever the working directory.
std::string dataPath(const std::string& name) { return std::string(TEST_SOURCE_DIR) + "/engine/skeleton/data/" + name; }

// Counts its living instances, so a test can see when the last reference to a texture is dropped.
struct FakeTexture : engine::Ref {
    static int s_alive;
    FakeTexture() { ++s_alive; }
    ~FakeTexture() override { --s_alive; }
};
// Shared by the tests in this program, so a texture leaked by one would upset the counts of the
// next.
int FakeTexture::s_alive = 0;

// Binds a fake texture of a fixed size and records the calls.
struct RecordingLoader : AtlasTextureLoader {
    int width, height;
    std::vector<std::string> loaded;
    int unloaded = 0;
    RecordingLoader(int w, int h) : width(w), height(h) {}
    bool load(AtlasPage& page, const std::string& path) override {
        loaded.push_back(path);
        auto* texture = new FakeTexture();
        // The page takes a reference of its own; releasing the creator's leaves the page as sole
        // owner, so the texture dies with it.
        page.setTexture(texture, width, height);
        texture->release();
        return true;
    }
    // Just counts: dropping the texture reference is left to the page.
    void unload(AtlasPage&) override { ++unloaded; }
};

// Installs a shared loader and takes it out again on leaving the scope, also when an ASSERT
// returns early. It sets null rather than the loader before, so scopes must not be nested.
class LoaderScope {
public:
    explicit LoaderScope(std::shared_ptr<AtlasTextureLoader> loader) { AtlasTextureLoader::setShared(std::move(loader)); }
    ~LoaderScope() { AtlasTextureLoader::setShared(nullptr); }
};

} // namespace

TEST(Atlas, ReadsPagesAndRegionsFromAFile) {
    Atlas* atlas = Atlas::loadFile(dataPath("hero.atlas"));
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    const AtlasPage& page = *atlas->getPages()[0];
    EXPECT_EQ(page.getName(), "hero.png");
    // The page's path is its name placed in the folder of the atlas file.
    EXPECT_EQ(page.getPath(), dataPath("hero.png"));
    EXPECT_EQ(page.getWidth(), 64);
    EXPECT_EQ(page.getHeight(), 64);
    EXPECT_EQ(page.getFormat(), AtlasPage::Format_e::RGBA8888);
    EXPECT_EQ(page.getMinFilter(), AtlasPage::Filter_e::LINEAR);
    EXPECT_EQ(page.getUWrap(), AtlasPage::Wrap_e::CLAMP_TO_EDGE);
    EXPECT_EQ(atlas->getRegions().size(), 5u);

    const AtlasRegion* head = atlas->findRegion("head");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->rotate);
    // Width and height stay those of the upright picture; rotation swaps them just for the packed
    // area, so u2 is (16 + 10) / 64.
    EXPECT_EQ(head->width, 20);
    EXPECT_EQ(head->height, 10);
    EXPECT_EQ(head->originalWidth, 24);
    EXPECT_EQ(head->offsetY, 1);
    EXPECT_EQ(head->index, -1);
    // Rotated: the packed area is 10 wide and 20 tall.
    EXPECT_FLOAT_EQ(head->getU(), 16.0f / 64);
    EXPECT_FLOAT_EQ(head->getU2(), 26.0f / 64);
    EXPECT_FLOAT_EQ(head->getV2(), 20.0f / 64);
    EXPECT_EQ(atlas->findRegion("nope"), nullptr);
    atlas->release();
}

TEST(Atlas, ReadsTextInMemoryWithPageOptionsAndSeveralPages) {
    // An empty line starts a page, its name and options follow, and a line without a colon names a
    // region. The two pages differ on purpose in spacing, in which options they set and in how
    // rotation is written.
    const std::string text =
        "\np1.png\nsize: 128, 32\nformat: RGB565\nfilter: Nearest, MipMapLinearLinear\nrepeat: xy\n"
        "a\n  rotate: false\n  xy: 4, 8\n  size: 16, 8\n  orig: 16, 8\n  offset: 0, 0\n  index: 3\n"
        "\np2.png\nsize: 16,16\nformat: Alpha\nfilter: Linear,Linear\nrepeat: x\n"
        "b\n  rotate: 90\n  xy: 0, 0\n  size: 8, 4\n";
    Atlas* atlas = Atlas::loadText(text, "assets/hero");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    const AtlasPage& p1 = *atlas->getPages()[0];
    EXPECT_EQ(p1.getPath(), "assets/hero/p1.png");
    EXPECT_EQ(p1.getFormat(), AtlasPage::Format_e::RGB565);
    // The filter line gives the shrinking filter first and the magnifying one second.
    EXPECT_EQ(p1.getMagFilter(), AtlasPage::Filter_e::MIPMAP_LINEAR_LINEAR);
    EXPECT_EQ(p1.getVWrap(), AtlasPage::Wrap_e::REPEAT);
    // "x" repeats along u alone, while "xy" on the first page covers v as well.
    EXPECT_EQ(atlas->getPages()[1]->getUWrap(), AtlasPage::Wrap_e::REPEAT);
    EXPECT_EQ(atlas->getPages()[1]->getVWrap(), AtlasPage::Wrap_e::CLAMP_TO_EDGE);

    const AtlasRegion* a = atlas->findRegion("a");
    ASSERT_NE(a, nullptr);
    // A region belongs to the page whose block it stands in.
    EXPECT_EQ(a->page, &p1);
    EXPECT_EQ(a->index, 3);
    EXPECT_FLOAT_EQ(a->getU(), 4.0f / 128);
    EXPECT_FLOAT_EQ(a->getV(), 8.0f / 32);
    // The right edge is (4 + 16) / 128 and the bottom edge (8 + 8) / 32.
    EXPECT_FLOAT_EQ(a->getU2(), 20.0f / 128);
    EXPECT_FLOAT_EQ(a->getV2(), 16.0f / 32);
    const AtlasRegion* b = atlas->findRegion("b");
    ASSERT_NE(b, nullptr);
    // "rotate: 90" means the same as "rotate: true".
    EXPECT_TRUE(b->rotate);
    // Without an "orig" line the original size is the packed size.
    EXPECT_EQ(b->originalWidth, 8);
    EXPECT_EQ(b->page, atlas->getPages()[1].get());

    // With an empty folder the path is the bare page name, without a leading slash. Page options
    // may be left out altogether.
    Atlas* bare = Atlas::loadText("\nx.png\nr\n  xy: 0,0\n  size: 2,2\n", "");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getPages()[0]->getPath(), "x.png");
    bare->release();
    atlas->release();
}

TEST(Atlas, PagesBindTexturesLazilyThroughTheSharedLoaderAndReleaseThemWithTheAtlas) {
    auto loader = std::make_shared<RecordingLoader>(32, 32);
    LoaderScope scope(loader);
    Atlas* atlas = Atlas::loadFile(dataPath("hero.atlas"));
    ASSERT_NE(atlas, nullptr);
    // Reading alone touches no texture.
    EXPECT_TRUE(loader->loaded.empty());
    AtlasPage& page = *atlas->getPages()[0];
    const AtlasRegion* body = atlas->findRegion("body");
    EXPECT_FLOAT_EQ(body->getU2(), 16.0f / 64);

    // Taken before binding, to show that the generation changes when the texture brings a new
    // size.
    unsigned generation = page.getGeneration();
    ASSERT_NE(page.ensureTexture(), nullptr);
    // The second call must find the bound texture and not load again.
    page.ensureTexture();
    ASSERT_EQ(loader->loaded.size(), 1u);
    EXPECT_EQ(loader->loaded[0], dataPath("hero.png"));
    // The texture's pixel size becomes the page size, and coordinates follow it.
    EXPECT_EQ(page.getWidth(), 32);
    EXPECT_NE(page.getGeneration(), generation);
    // The region still ends at pixel 16; only the divisor changed, from 64 to 32, so u2 goes from
    // 0.25 to 0.5.
    EXPECT_FLOAT_EQ(body->getU2(), 16.0f / 32);
    EXPECT_EQ(FakeTexture::s_alive, 1);

    // This was the last reference, so the page is unloaded once and its texture freed. The scope
    // is still open, so the recording loader gets the call.
    atlas->release();
    EXPECT_EQ(loader->unloaded, 1);
    EXPECT_EQ(FakeTexture::s_alive, 0);
}

TEST(Atlas, OneRegionTextWithoutPageSizeTakesTheTextureSizeAndCanFlip) {
    // The form built for a picture put on a slot: no page size, decimals, a negative original height.
    const std::string text =
        "\nslot_picture\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\npicture\n"
        "  rotate: false\n  xy: 0, 0\n  size: 64.000000, 32.000000\n  orig: 64.000000, -32.000000\n"
        "  offset: 0, -32.000000\n  index: -1\n";
    auto loader = std::make_shared<RecordingLoader>(64, 32);
    LoaderScope scope(loader);
    Atlas* atlas = Atlas::loadText(text, "");
    ASSERT_NE(atlas, nullptr);
    // The text gives no page size, so the coordinates checked below depend on the texture's 64 x
    // 32 being known first.
    atlas->bindTextures();
    AtlasRegion* region = atlas->findRegion("picture");
    ASSERT_NE(region, nullptr);
    EXPECT_FLOAT_EQ(region->getU2(), 1.0f);
    EXPECT_FLOAT_EQ(region->getV2(), 1.0f);

    // Declared after the loader scope and so destroyed before it: when the attachment drops the
    // atlas, the loader is still installed.
    RegionAttachment attachment("picture");
    attachment.setRegion(region, atlas);
    attachment.setWidth(10);
    attachment.setHeight(20);
    // The corners are computed here from region and size, so this has to follow the setters.
    attachment.updateOffset();
    // Two floats per corner, x then y, hence the index times 2. A 10 x 20 picture around the
    // origin has corners at 5 and 10 either way, and the negative original height swaps the sign
    // of y.
    const float* o = attachment.getOffsets();
    // Drawn upside down: the bottom-left corner sits at the top.
    EXPECT_FLOAT_EQ(o[RegionAttachment::kBottomLeft * 2], -5.0f);
    EXPECT_FLOAT_EQ(o[RegionAttachment::kBottomLeft * 2 + 1], 10.0f);
    EXPECT_FLOAT_EQ(o[RegionAttachment::kTopRight * 2], 5.0f);
    EXPECT_FLOAT_EQ(o[RegionAttachment::kTopRight * 2 + 1], -10.0f);
    atlas->release();
    // The attachment still holds the atlas.
    EXPECT_EQ(FakeTexture::s_alive, 1);
}

TEST(Atlas, DamagedTextGivesNullWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "no page"},
        {"\np.png\nsize: a, b\n", "line 3"},
        {"\np.png\nformat: RGBA9999\n", "format"},
        {"\np.png\nfilter: Soft, Linear\n", "filter"},
        {"\np.png\nrepeat: sometimes\n", "repeat"},
        {"\np.png\nr\n  rotate: 45\n", "rotate"},
        {"\np.png\nr\n  xy: 1\n", "xy"},
        {"\np.png\nr\n  size: -4, 4\n", "size"},
        {"\np.png\nr\n  xy: 1e30, 0\n", "xy"},
        {"\np.png\n\nsize: 4, 4\n", "outside a page"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        Atlas* atlas = Atlas::loadText(text, "", &error);
        EXPECT_EQ(atlas, nullptr) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
        // EXPECT does not stop the loop, so an atlas that was wrongly returned is still freed.
        engine::safeRelease(atlas);
    }
    // The length is given because the text holds a zero byte; built from the pointer alone, the
    // string would end after 7 characters.
    std::string binary("\np.png\n\0r\n", 10);
    EXPECT_EQ(Atlas::loadText(binary, ""), nullptr);
}

TEST(Atlas, MissingFileLogsItsName) {
    // Must exist before the load, since it sees just what is logged while it lives.
    testing_support::LogCapture log;
    EXPECT_EQ(Atlas::create("/no/such/dir/missing.atlas"), nullptr);
    EXPECT_TRUE(log.contains("missing.atlas"));
}

TEST(Atlas, AFileCutShortIsRefusedOrLogged) {
    std::string whole;
    ASSERT_TRUE(readTextFile(dataPath("hero.atlas"), whole));
    // Half the file, as a file of its own: read, with one warning naming it.
    std::string folder = testing_support::makeTempFolder("atlas-");
    std::string half = folder + "half.atlas";
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before it is loaded.
    std::ofstream(half, std::ios::binary) << whole.substr(0, whole.size() / 2);
    {
        testing_support::LogCapture log;
        Atlas* atlas = Atlas::loadFile(half);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.warns(half)) << log.lines()[0];
        engine::safeRelease(atlas);
    }
    testing_support::removeFolder(folder);

    // Every cut inside a line: refused, or read with a warning. Cuts between lines after a region's
    // size are whole atlases of fewer regions and cannot be told apart.
    for (std::size_t n = 1; n < whole.size(); ++n) {
        // The prefix ends with a line break, so this cut lies between lines.
        if (whole[n - 1] == '\n') continue;
        // A fresh capture per cut, so that a warning from an earlier one cannot satisfy this
        // check.
        testing_support::LogCapture log;
        std::string error;
        Atlas* atlas = Atlas::loadText(whole.substr(0, n), "", &error);
        EXPECT_TRUE(atlas == nullptr || log.warns("cut short")) << n << ": " << whole.substr(0, n);
        engine::safeRelease(atlas);
    }
    // A region whose lines stop before its size.
    testing_support::LogCapture log;
    // The text stops right before head's size line. That is no reason to refuse the atlas: it is
    // returned, with a warning naming the region.
    Atlas* atlas = Atlas::loadText(whole.substr(0, whole.find("  size: 20")), "");
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(log.warns("region 'head' has no size")) << (log.lines().empty() ? "" : log.lines()[0]);
    atlas->release();
    // A whole atlas says nothing.
    testing_support::LogCapture quiet;
    engine::safeRelease(Atlas::loadText(whole, ""));
    EXPECT_TRUE(quiet.lines().empty());
}
