/*
 * Turns picture lines into jobs that paint a canvas and write it as PNG, in two phases joined by
 * the set of planned paths in Sources. read() plans and queues the explicitly named pictures and
 * sets fill rules aside; fill() then goes through the required names and draws those that are
 * still unplanned. read() must therefore have handled the manifests before fill() runs, or a rule
 * would claim a picture that has its own line. Both phases end in addPicture(), which also queues
 * a second picture when a Chinese label is given.
 */
#include "PictureManifest.h"

#include "Canvas.h"
#include "ContactSheet.h"
#include "Hash.h"
#include "Numbering.h"
#include "Options.h"
#include "Output.h"
#include "Painter.h"
#include "RequiredList.h"
#include "SourceError.h"
#include "Sources.h"
#include "Thumbnail.h"

#include <cctype>

namespace content {

namespace {

struct PictureLine {
    int width = 0, height = 0;
    std::string kind, colour, label;
};

// Takes size, kind and colour as the first three positional words and an optional fourth as the
// label. An unquoted label with a blank spills into a fifth word, which is how that mistake is
// noticed.
PictureLine parseFields(const Line& line, Options& options)
{
    PictureLine fields;
    parseSize(line, options.word(0, "size WxH"), fields.width, fields.height);
    fields.kind = options.word(1, "kind");
    fields.colour = options.word(2, "colour");
    fields.label = options.positional().size() > 3 ? options.positional()[3].text : "";
    if (options.positional().size() > 4)
        line.fail("unexpected '" + options.positional()[4].text + "' (quote labels with blanks)");
    return fields;
}

void addJob(const Line& line, const PictureLine& fields, const std::string& path, const Style& style,
            std::vector<Job>& jobs)
{
    int width = fields.width, height = fields.height;
    // Painting waits until the job runs, so it captures copies: the caller's path and style are
    // locals that change with each picture. The canvas is asked about words after painting, since
    // painting is what puts them there.
    jobs.push_back(Job{line.where(), [path, style, width, height, where = line.where()](Output& output) {
                           Canvas canvas(width, height);
                           Painter::paint(canvas, style, 0, 0, width, height);
                           if (canvas.hasWords())
                               output.noteWords(path);
                           output.write(path, canvas.png(), where);
                       }});
}

// zhLabel turns the zh= text into this picture's Chinese label (its number fields filled in).
template <typename ZhLabel>
void addPicture(const Line& line, Options& options, const PictureLine& fields, const std::string& path,
                const std::string& label, ZhLabel zhLabel, std::vector<Job>& jobs)
{
    Output::checkPath(path, line.where());
    // Thumbnails are left to their own class and return here, so they get no style, contact sheet
    // note or Chinese twin from this function.
    if (fields.kind == "thumb") {
        jobs.push_back(Thumbnail::job(line, options, path, fields.width, fields.height));
        return;
    }
    // The hash depends on the path alone, so moving a line within a manifest does not change it.
    Style style = Style::parse(options, fields.kind, fields.colour, label, hashName(path));
    style.name = path;
    style.takePath(path);
    if (style.kind == Kind_e::ART)
        ContactSheet::note(path);
    Thumbnail::notePicture(path, style, fields.width, fields.height);
    addJob(line, fields, path, style, jobs);
    if (style.zhLabel.empty())
        return;
    // The twin in the language folder, which the game's search path puts first for Chinese.
    Style twin = style;
    // The twin differs from the original in its label alone and keeps the original's name, without
    // the language folder.
    twin.label = zhLabel(style.zhLabel);
    twin.zhLabel.clear();
    // Planning the twin as well keeps a fill rule from drawing it again if the required list names
    // it.
    Sources::plan(kChineseFolder + path);
    addJob(line, fields, kChineseFolder + path, twin, jobs);
}

} // namespace

// For "ui/level/star_07.png" the stem is "star_07", the folder is "level" (the innermost one) and
// the number is "7". A path without a slash has an empty folder.
std::string fillLabel(const std::string& label, const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string stem = file.substr(0, file.rfind('.'));
    std::string folder;
    if (slash != std::string::npos) {
        size_t before = path.rfind('/', slash - 1);
        folder = path.substr(before == std::string::npos ? 0 : before + 1, slash - (before == std::string::npos ? 0 : before + 1));
    }
    std::string digits;
    for (char c : stem)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    // The digits of the whole stem are joined, so "a1b2" gives 12. The conversion drops leading
    // zeros, and the cut to 12 digits keeps it within long long. A stem without digits stands in
    // for the number itself.
    std::string number = digits.empty() ? stem : std::to_string(std::stoll(digits.substr(0, 12)));
    std::string out = label;
    // The search resumes behind the inserted value, so a value that contains its own key cannot
    // loop forever.
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{stem}", stem}, {"{folder}", folder}, {"{n}", number}})
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
            out.replace(at, key.size(), value);
    return out;
}

void PictureManifest::read(const std::string& file, std::vector<Job>& jobs, std::vector<Line>& fills)
{
    for (const Line& line : SourceFile::read(file)) {
        const std::string& pattern = line.tokens[0].text;
        if (pattern == "fill") {
            if (line.tokens.size() < 2)
                line.fail("a fill rule is 'fill PATTERN WxH KIND COLOUR [LABEL]'");
            // Options start at index 2, behind the word "fill" and the pattern.
            Options options(line, 2);
            PictureLine fields = parseFields(line, options); // checked now, used by fill()
            (void)fields;
            fills.push_back(line);
            continue;
        }
        // Equal bounds give a line without a range a single turn of the loop below.
        int first = 0, last = 0;
        bool ranged = line.tokens.size() > 1 && Numbering::parseRange(line, line.tokens[1].text, first, last);
        Options options(line, ranged ? 2 : 1);
        // Range and number field must come together: a range without a field would give each turn
        // the same path, and a field without a range would have no number to fill it.
        if (ranged != Numbering::hasField(line, pattern))
            line.fail(ranged ? "a range needs a number field such as %03d in the path"
                             : "a path with a number field needs a range FIRST..LAST after it");
        PictureLine fields = parseFields(line, options);
        for (int number = first; number <= last; ++number) {
            std::string path = ranged ? Numbering::format(line, pattern, number) : pattern;
            std::string label =
                Numbering::hasField(line, fields.label) ? Numbering::format(line, fields.label, number) : fields.label;
            Sources::plan(path);
            auto zhLabel = [&](const std::string& text) {
                return Numbering::hasField(line, text) ? Numbering::format(line, text, number) : text;
            };
            addPicture(line, options, fields, path, label, zhLabel, jobs);
        }
        // Comes after the loop because the calls in it are what read the options.
        options.finish();
    }
}

void PictureManifest::fill(const std::vector<Line>& fills, const std::vector<std::string>& required,
                           std::vector<Job>& jobs)
{
    for (const Line& line : fills) {
        Options options(line, 2);
        PictureLine fields = parseFields(line, options);
        for (const std::string& path : required) {
            // The first matching rule wins: planning the path below makes later rules skip it, so
            // narrow patterns belong before wide ones.
            if (Sources::isPlanned(path) || !RequiredList::matches(line.tokens[1].text, path))
                continue;
            Sources::plan(path);
            auto zhLabel = [&](const std::string& text) { return fillLabel(text, path); };
            addPicture(line, options, fields, path, fillLabel(fields.label, path), zhLabel, jobs);
        }
        // A rule that matched nothing still has its options checked.
        if (fields.kind == "thumb")
            Thumbnail::readOptions(options);
        else
            Style::parse(options, fields.kind, fields.colour, "", 0);
        options.finish();
    }
}

} // namespace content
