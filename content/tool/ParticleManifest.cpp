/*
 * Turns each line of a particle list into a property list for one effect. A line gives the output
 * path, a preset, a colour and optional key=value settings, and these are laid over each other in
 * that order, the later ones winning. Parsing and building the text happen while the list is read;
 * the job added for the line only writes the finished text. The output path and the texture are
 * made known to Sources during reading, before that job can run.
 */
#include "ParticleManifest.h"

#include "Colour.h"
#include "Hash.h"
#include "Options.h"
#include "Output.h"
#include "PlistWriter.h"
#include "Sources.h"

#include <map>

namespace content {

namespace {

// Every numeric key the file carries; the four integers are written as integers.
const char* const kNumberKeys[] = {
    "angle", "angleVariance", "blendFuncDestination", "blendFuncSource", "duration", "emitterType",
    "finishColorAlpha", "finishColorBlue", "finishColorGreen", "finishColorRed", "finishColorVarianceAlpha",
    "finishColorVarianceBlue", "finishColorVarianceGreen", "finishColorVarianceRed", "finishParticleSize",
    "finishParticleSizeVariance", "gravityx", "gravityy", "maxParticles", "maxRadius", "maxRadiusVariance",
    "minRadius", "minRadiusVariance", "particleLifespan", "particleLifespanVariance", "radialAccelVariance",
    "radialAcceleration", "rotatePerSecond", "rotatePerSecondVariance", "rotationEnd", "rotationEndVariance",
    "rotationStart", "rotationStartVariance", "sourcePositionVariancex", "sourcePositionVariancey",
    "sourcePositionx", "sourcePositiony", "speed", "speedVariance", "startColorAlpha", "startColorBlue",
    "startColorGreen", "startColorRed", "startColorVarianceAlpha", "startColorVarianceBlue",
    "startColorVarianceGreen", "startColorVarianceRed", "startParticleSize", "startParticleSizeVariance",
    "tangentialAccelVariance", "tangentialAcceleration",
};

// A value for one of these keys loses its fraction when written: maxParticles=40.7 comes out as
// 40.
bool isIntegerKey(const std::string& key)
{
    return key == "maxParticles" || key == "emitterType" || key == "blendFuncSource" || key == "blendFuncDestination";
}

using Values = std::map<std::string, double>;

// Fills the values in three layers: zero for each key in the table, so that the written file is
// complete, then the settings the presets share, then the preset's own, which may replace shared
// ones. An unknown preset name faults.
void setPreset(const Line& line, const std::string& preset, Values& v)
{
    for (const char* key : kNumberKeys)
        v[key] = 0;
    v["blendFuncSource"] = 770; // source alpha
    v["blendFuncDestination"] = 1; // added: glows
    v["duration"] = -1;
    // 90 give or take 180 covers the full circle, so particles leave in all directions unless a
    // preset narrows the variance, as fountain does to 15 and fall to 20.
    v["angle"] = 90;
    v["angleVariance"] = 180;
    v["startColorAlpha"] = 1;
    v["startColorVarianceRed"] = v["startColorVarianceGreen"] = v["startColorVarianceBlue"] = 0.1;
    v["rotationStartVariance"] = 180;
    if (preset == "sparkle") {
        v["maxParticles"] = 40, v["particleLifespan"] = 1.2, v["particleLifespanVariance"] = 0.4;
        v["speed"] = 40, v["speedVariance"] = 20;
        v["sourcePositionVariancex"] = v["sourcePositionVariancey"] = 30;
        v["startParticleSize"] = 26, v["startParticleSizeVariance"] = 8;
        v["finishParticleSize"] = 4, v["finishParticleSizeVariance"] = 2;
        v["rotationEnd"] = 180, v["rotationEndVariance"] = 180;
    } else if (preset == "burst") {
        // The one preset that replaces the shared duration.
        v["duration"] = 0.15, v["maxParticles"] = 60;
        v["particleLifespan"] = 0.8, v["particleLifespanVariance"] = 0.3;
        v["speed"] = 260, v["speedVariance"] = 80, v["gravityy"] = -300, v["radialAcceleration"] = -100;
        v["startParticleSize"] = 30, v["startParticleSizeVariance"] = 10;
        v["finishParticleSize"] = 6, v["finishParticleSizeVariance"] = 4;
        v["rotationEnd"] = 360, v["rotationEndVariance"] = 180;
    } else if (preset == "fountain") {
        v["maxParticles"] = 80, v["particleLifespan"] = 1.6, v["particleLifespanVariance"] = 0.4;
        v["angleVariance"] = 15, v["speed"] = 300, v["speedVariance"] = 60, v["gravityy"] = -500;
        v["startParticleSize"] = 20, v["startParticleSizeVariance"] = 6;
        v["finishParticleSize"] = 8, v["finishParticleSizeVariance"] = 4;
    } else if (preset == "ring") {
        // The one preset that sets emitterType and the radius keys; its speed and gravity stay 0.
        v["emitterType"] = 1, v["maxParticles"] = 60, v["particleLifespan"] = 1.5, v["particleLifespanVariance"] = 0.3;
        v["maxRadius"] = 90, v["maxRadiusVariance"] = 10, v["minRadius"] = 10;
        v["rotatePerSecond"] = 180, v["rotatePerSecondVariance"] = 30;
        v["startParticleSize"] = 18, v["startParticleSizeVariance"] = 6;
        v["finishParticleSize"] = 4, v["finishParticleSizeVariance"] = 2;
    } else if (preset == "fall") {
        v["blendFuncSource"] = 1, v["blendFuncDestination"] = 771; // ordinary premultiplied blending
        v["maxParticles"] = 120, v["particleLifespan"] = 4, v["particleLifespanVariance"] = 1;
        // Turns the direction round from the shared 90 to 270, the same way as the negative
        // gravityy pulls.
        v["angle"] = 270, v["angleVariance"] = 20, v["speed"] = 60, v["speedVariance"] = 20, v["gravityy"] = -40;
        v["sourcePositionVariancex"] = 830;
        v["startParticleSize"] = 22, v["startParticleSizeVariance"] = 8;
        v["finishParticleSize"] = 18, v["finishParticleSizeVariance"] = 8;
        v["rotationEnd"] = 360, v["rotationEndVariance"] = 180;
        v["finishColorAlpha"] = 0.8;
    } else if (preset == "glow") {
        v["maxParticles"] = 25, v["particleLifespan"] = 0.8, v["particleLifespanVariance"] = 0.2;
        v["speed"] = 10, v["speedVariance"] = 5;
        v["startParticleSize"] = 40, v["startParticleSizeVariance"] = 10, v["finishParticleSize"] = 10;
    } else {
        line.fail("unknown particle preset '" + preset + "' (sparkle, burst, fountain, ring, fall or glow)");
    }
}

// Keeps the last slash, so a/b/c.plist gives "a/b/". Used as a prefix, that cannot match
// a/bc/d.png by mistake. A path without a slash gives an empty string.
std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

} // namespace

void ParticleManifest::read(const std::string& file, std::vector<Job>& jobs)
{
    for (const Line& line : SourceFile::read(file)) {
        // Token 0 is the path, so the options start at 1 and word(0) is the preset. Reading
        // tokens[0] relies on each line having at least one token.
        Options options(line, 1);
        std::string path = line.tokens[0].text;
        Output::checkPath(path, line.where());
        Sources::plan(path);
        Values values;
        setPreset(line, options.word(0, "preset"), values);
        Colour colour = Colour::parse(line, options.word(1, "colour"), hashName(path));
        if (options.positional().size() > 2)
            line.fail("unexpected '" + options.positional()[2].text + "'");
        // The colour's alpha replaces the 1 from setPreset(); the colour variances stay as the
        // preset left them.
        values["startColorRed"] = colour.r, values["startColorGreen"] = colour.g, values["startColorBlue"] = colour.b;
        values["startColorAlpha"] = colour.a;
        // Only red, green and blue are taken from the lighter end colour. finishColorAlpha stays
        // as the preset set it, 0 except for fall with 0.8, so with the other presets particles
        // fade out unless the line says otherwise.
        Colour end = colour.lighter(0.4);
        values["finishColorRed"] = end.r, values["finishColorGreen"] = end.g, values["finishColorBlue"] = end.b;
        // Runs after the preset and the colour so that the line wins: speed=10 replaces sparkle's
        // 40. has() comes first because number() would return its fallback 0 for an absent key and
        // wipe the preset's value.
        for (const char* key : kNumberKeys)
            if (options.has(key))
                values[key] = options.number(key, 0);

        // Has to be asked for before finish(), which would otherwise reject texture= as unknown.
        std::string texture = options.text("texture", "particles/dot.png");
        options.finish();
        // Registers the full path; the shortened name below is only for the property list.
        Sources::reference(texture, line.where());
        // The texture is named from the property list's folder when it lies there.
        std::string folder = folderOf(path);
        // For particles/glow.plist, particles/dot.png is shortened to dot.png.
        // particles/sub/dot.png keeps its full path because of the further slash, and so does a
        // texture outside the folder or when the list itself has no folder.
        std::string textureName = !folder.empty() && texture.compare(0, folder.size(), folder) == 0 &&
                                          texture.find('/', folder.size()) == std::string::npos
                                      ? texture.substr(folder.size())
                                      : texture;

        PlistWriter plist;
        plist.beginDict();
        std::map<std::string, std::string> texts{{"configName", path}, {"textureFileName", textureName}};
        std::map<std::string, int> order; // keys in one sorted run: numbers and texts together
        // The map does the sorting, and its value tells where to look the key up: 0 for values, 1
        // for texts. configName thus lands between blendFuncSource and duration.
        for (const auto& [key, value] : values)
            order[key] = 0;
        for (const auto& [key, value] : texts)
            order[key] = 1;
        for (const auto& [key, kind] : order) {
            plist.key(key);
            if (kind == 1)
                plist.string(texts[key]);
            else if (isIntegerKey(key))
                plist.integer(long(values[key]));
            else
                plist.real(values[key]);
        }
        plist.endDict();
        // The path, text and source are captured by value, because line and plist do not outlive
        // this pass of the loop. finish() is called here, after endDict() has closed the
        // dictionary.
        jobs.push_back(Job{line.where(), [path, text = plist.finish(), where = line.where()](Output& output) {
                               output.write(path, text, where);
                           }});
    }
}

} // namespace content
