/*
 * Plans jobs that carry ready-made files into the output. Both entry points work in two phases:
 * while sources are listed or read, each destination is registered with Sources::plan and a job is
 * queued; when the job runs, it reads or copies the file. Tree files have their text checked on
 * the way, font files only their existence.
 */
#include "FileTree.h"

#include "Options.h"
#include "Output.h"
#include "SourceError.h"
#include "SourceFile.h"
#include "Sources.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <filesystem>

namespace fs = std::filesystem;

namespace content {

static bool endsWith(const std::string& text, const char* end)
{
    std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void FileTree::check(const std::string& path, const std::string& text, const std::string& source)
{
    // The extension picks the check, case-sensitively, and other kinds pass untested. The parsed
    // result is dropped, since only a failure matters here.
    if (endsWith(path, ".json")) {
        try {
            nlohmann::json parsed = nlohmann::json::parse(text);
            (void)parsed;
        } catch (const nlohmann::json::exception& error) {
            throw SourceError(source + ": not valid JSON: " + error.what());
        }
    } else if (endsWith(path, ".xml") || endsWith(path, ".plist")) {
        pugi::xml_document document;
        pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        if (!result)
            throw SourceError(source + ": not valid XML at byte " + std::to_string(result.offset) + ": " +
                              result.description());
    } else if (endsWith(path, ".vsh") || endsWith(path, ".fsh")) {
        if (text.find("main") == std::string::npos)
            throw SourceError(source + ": a shader without main()");
    }
}

void FileTree::copyTree(const std::string& folder, const std::string& prefix, std::vector<Job>& jobs)
{
    for (const std::string& file : Sources::list(folder, "", true)) {
        // With folder files and prefix a/, files/ui/b.json becomes a/ui/b.json, with forward
        // slashes on every platform.
        std::string path = prefix + fs::relative(file, folder).generic_string();
        Sources::plan(path);
        // File and path are captured by value, because the job can run after these loop variables
        // are gone.
        jobs.push_back(Job{file, [file, path](Output& output) {
                               std::string text = readWholeFile(file);
                               // The check comes before the write, so text that fails it is not
                               // written.
                               check(path, text, file);
                               output.write(path, text, file);
                           }});
    }
}

void FileTree::readFontList(const std::string& file, std::vector<Job>& jobs)
{
    std::string folder = fs::path(file).parent_path().string();
    for (const Line& line : SourceFile::read(file)) {
        Options options(line, 0);
        std::string path = options.word(0, "destination path");
        std::string from = options.word(1, "source font file");
        if (options.positional().size() > 2)
            line.fail("a font line is DESTINATION SOURCE-FILE");
        options.finish();
        if (fs::path(from).is_relative())
            from = folder + "/" + from;
        // The destination is checked while the list is read; whether the font file exists is
        // tested only when the job runs.
        Output::checkPath(path, line.where());
        Sources::plan(path);
        jobs.push_back(Job{line.where(), [path, from, where = line.where()](Output& output) {
                               if (!fs::is_regular_file(from))
                                   throw SourceError(where + ": font file '" + from + "' does not exist");
                               output.copyFile(path, from, where);
                           }});
    }
}

} // namespace content
