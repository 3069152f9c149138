// content_tool: builds the game's resource folder from the sources under content/src.
//   content_tool --source DIR --output DIR --font FILE [--copy DIR=PREFIX]... [--required DIR]
//                [--list FILE] [--words FILE] [--thumbs FILE] [--jobs N] [--contact-sheet DIR]

#include "ContactSheet.h"
#include "JobRunner.h"
#include "LabelFont.h"
#include "Mp3Encoder.h"
#include "Output.h"
#include "SourceError.h"
#include "Sources.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Returns exit code 2, so callers can write return usage(); a build that fails gives 1 instead.
int usage()
{
    std::fprintf(stderr, "usage: content_tool --source DIR --output DIR --font FILE [--copy DIR=PREFIX]... "
                         "[--required DIR] [--list FILE] [--words FILE] [--thumbs FILE] [--jobs N] [--contact-sheet DIR]\n");
    return 2;
}

} // namespace

// Runs the build in stages: options, font, collecting jobs, running them, checking references,
// contact sheets. After collecting, a stage runs only while faults is empty, and the faults are
// printed together at the end. Removing stale files and writing the list files wait for a build
// without faults.
int main(int argc, char** argv)
{
    content::SourceFolders folders;
    std::string output, font, list, words, thumbs, sheets;
    // May be 0 when the number of cores is not known; the clamp below then makes it 1.
    int threads = int(std::thread::hardware_concurrency());
    // Options come in pairs. A leftover last word is not read by this loop, and the argc % 2 == 0
    // test below then turns the command down.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--source")) {
            folders.root = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--copy")) {
            std::string pair = argv[i + 1];
            size_t equals = pair.find('=');
            if (equals == std::string::npos)
                return usage();
            // The first '=' splits the pair: a/b=img gives a/b and img/. An empty prefix stays
            // empty and does not become a lone slash.
            std::string prefix = pair.substr(equals + 1);
            if (!prefix.empty() && prefix.back() != '/')
                prefix += '/';
            folders.copies.emplace_back(pair.substr(0, equals), prefix);
        } else if (!std::strcmp(argv[i], "--required")) {
            folders.required = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--output")) {
            output = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--font")) {
            font = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--list")) {
            list = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--words")) {
            words = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--thumbs")) {
            thumbs = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--contact-sheet")) {
            sheets = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--jobs")) {
            threads = std::atoi(argv[i + 1]);
        } else {
            return usage();
        }
    }
    if (folders.root.empty() || output.empty() || font.empty() || argc % 2 == 0)
        return usage();
    // Keeps the count within 1 to 16. atoi gives 0 for a word that is no number, so that ends up
    // as one thread.
    threads = threads < 1 ? 1 : threads > 16 ? 16 : threads;

    auto start = std::chrono::steady_clock::now();
    // Loaded before jobs are collected and run, and unloaded once the contact sheets are done,
    // whether or not there were faults.
    if (!content::LabelFont::load(font)) {
        std::fprintf(stderr, "content_tool: %s: cannot load the label font\n", font.c_str());
        return 1;
    }

    content::Output out(output);
    std::vector<content::Job> jobs;
    std::vector<std::string> faults;
    try {
        content::Sources::collect(folders, jobs);
    } catch (const content::SourceError& error) {
        faults.push_back(error.what());
    }
    if (faults.empty()) {
        // Called once here, before run spreads the jobs over threads.
        content::Mp3Encoder::warmUp();
        faults = content::JobRunner::run(jobs, out, threads);
    }
    if (faults.empty()) {
        try {
            // Needs out as the finished jobs leave it, so it cannot move ahead of run.
            content::Sources::checkReferences(out);
        } catch (const content::SourceError& error) {
            faults.push_back(error.what());
        }
    }
    if (faults.empty() && !sheets.empty()) {
        std::string error;
        int written = content::ContactSheet::write(sheets, output, error);
        if (written < 0)
            faults.push_back(error);
        else
            std::printf("content_tool: %d contact sheets in %s\n", written, sheets.c_str());
    }
    content::LabelFont::unload();

    for (const std::string& fault : faults)
        std::fprintf(stderr, "content_tool: %s\n", fault.c_str());
    // Leaving here keeps stale files and the earlier list files as they were.
    if (!faults.empty())
        return 1;

    // Has to follow the jobs, because what is stale can be told only once out knows what this
    // build produced.
    int removed = out.removeStale();
    std::vector<std::string> produced = out.produced();
    if (!list.empty()) {
        std::ofstream file(list, std::ios::trunc);
        for (const std::string& path : produced)
            file << path << '\n';
    }
    if (!words.empty()) {
        std::ofstream file(words, std::ios::trunc);
        for (const std::string& path : out.wordPictures())
            file << path << '\n';
    }
    if (!thumbs.empty()) {
        std::ofstream file(thumbs, std::ios::trunc);
        for (const auto& [path, madeFrom] : out.thumbnails())
            file << path << ' ' << madeFrom << '\n';
    }
    const std::vector<std::string>& unfilled = content::Sources::unfilled();
    // Just a warning: the exit code stays 0. The empty test also guards front(), which needs at
    // least one entry.
    if (!unfilled.empty()) {
        std::fprintf(stderr, "content_tool: %zu required names have no source or fill rule, such as %s\n",
                     unfilled.size(), unfilled.front().c_str());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("content_tool: %zu files in %s (%d written, %d removed) in %.2f s on %d threads\n", produced.size(),
                output.c_str(), out.writtenCount(), removed, seconds, threads);
    return 0;
}
