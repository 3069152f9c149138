#include "PictureManifest.h"

#include "Canvas.h"
#include "Hash.h"
#include "Numbering.h"
#include "Options.h"
#include "Output.h"
#include "Painter.h"

namespace content {

void PictureManifest::read(const std::string& file, std::vector<Job>& jobs)
{
    for (const Line& line : SourceFile::read(file)) {
        const std::string& pattern = line.tokens[0].text;
        int first = 0, last = 0;
        bool ranged = line.tokens.size() > 1 && Numbering::parseRange(line, line.tokens[1].text, first, last);
        Options options(line, ranged ? 2 : 1);
        if (ranged != Numbering::hasField(line, pattern))
            line.fail(ranged ? "a range needs a number field such as %03d in the path"
                             : "a path with a number field needs a range FIRST..LAST after it");
        int width = 0, height = 0;
        parseSize(line, options.word(0, "size WxH"), width, height);
        const std::string& kind = options.word(1, "kind");
        const std::string& colour = options.word(2, "colour");
        std::string label = options.positional().size() > 3 ? options.positional()[3].text : "";
        if (options.positional().size() > 4)
            line.fail("unexpected '" + options.positional()[4].text + "' (quote labels with blanks)");

        for (int number = first; number <= last; ++number) {
            std::string path = ranged ? Numbering::format(line, pattern, number) : pattern;
            std::string text = Numbering::hasField(line, label) ? Numbering::format(line, label, number) : label;
            Style style = Style::parse(options, kind, colour, text, hashName(path));
            style.name = path;
            Output::checkPath(path, line.where());
            jobs.push_back(Job{line.where(), [path, style, width, height, where = line.where()](Output& output) {
                                   Canvas canvas(width, height);
                                   Painter::paint(canvas, style, 0, 0, width, height);
                                   output.write(path, canvas.png(), where);
                               }});
        }
        options.finish();
    }
}

} // namespace content
