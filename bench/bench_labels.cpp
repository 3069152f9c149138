// Labels: laying out 1 000 strings (Latin, Chinese, Korean, French; some wrapped and centred) into
// labels whose fonts are warm. No GL: the atlases stay on the CPU.
#include "engine/base/AutoreleasePool.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/label/Label.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

const char* FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::vector<std::string> strings() {
    const char* parts[] = {"Score", "你好世界", "안녕하세요", "Élève à l'école", "The quick brown fox jumps",
                           "星星", "Niveau", "점수", "继续游戏吧", "over the lazy dog"};
    std::vector<std::string> out;
    for (int i = 0; i < 1000; ++i)
        out.push_back(std::string(parts[i % 10]) + " " + std::to_string(i * 7919 % 100000) + " " + parts[(i / 10) % 10]);
    return out;
}

// setString on 1 000 labels (20 of them in turn): decoding, letter lookup, lines, alignment, squares.
void BM_LayoutStrings(benchmark::State& state) {
    const bool wrapped = state.range(0) != 0;
    std::vector<std::string> texts = strings();
    std::vector<Label*> labels;
    for (int i = 0; i < 20; ++i) {
        Label* label = Label::createWithTTF("", FONT, 24, wrapped ? Size(160, 0) : Size::ZERO,
                                            wrapped ? TextHAlignment_e::CENTER : TextHAlignment_e::LEFT);
        if (!label) {
            state.SkipWithError("no CJK font");
            return;
        }
        label->retain();
        labels.push_back(label);
    }
    // Warm the atlas with every letter.
    for (const std::string& t : texts) labels[0]->setString(t);
    std::size_t letters = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            Label* label = labels[i % labels.size()];
            label->setString(texts[i]);
            letters += label->getLetterCount();
        }
    }
    benchmark::DoNotOptimize(letters);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(texts.size()));
    for (Label* l : labels) l->release();
    AutoreleasePool::current().clear();
    FontAtlasCache::removeAll();
}

// Making a new atlas and its first 1 000 strings' letters (FreeType rasterising).
void BM_ColdAtlas(benchmark::State& state) {
    std::vector<std::string> texts = strings();
    for (auto _ : state) {
        FontAtlasCache::removeAll();
        Label* label = Label::createWithTTF("", FONT, 24);
        if (!label) {
            state.SkipWithError("no CJK font");
            return;
        }
        for (const std::string& t : texts) label->setString(t);
        AutoreleasePool::current().clear();
    }
    FontAtlasCache::removeAll();
}

BENCHMARK(BM_LayoutStrings)->Arg(0)->Arg(1)->ArgName("wrapped")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdAtlas)->Unit(benchmark::kMillisecond);

} // namespace
