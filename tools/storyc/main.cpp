// Compiles the newspaper's story sources into the newspaper data archive
// ("DAT" 146 and its index 147).
//
// Usage: tarvale-storyc DATA_OUT INDEX_OUT SOURCE...
#include "tools/storyc/story_compiler.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Exit codes differ by cause: 2 for too few arguments, 1 for an unreadable source, a compile error
// or a failed output.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: tarvale-storyc DATA_OUT INDEX_OUT SOURCE...\n");
        return 2;
    }
    std::vector<StorySource> sources;
    for (int i = 3; i < argc; ++i) {
        // Binary mode hands the bytes over unchanged; the parser itself drops the carriage return
        // of a CRLF line.
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "tarvale-storyc: cannot read %s\n", argv[i]);
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // The path doubles as the source's name, so errors read like "path:12: message".
        sources.push_back({argv[i], text.str()});
    }
    StoryRecords records;
    std::string error;
    if (!CompileStories(sources, StoryCompileOptions{}, records, error)) {
        std::fprintf(stderr, "tarvale-storyc: %s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> data, index;
    PackArchive(records, data, index);
    // The outputs are opened only after a successful compile, because opening truncates them: a
    // mistake in a story leaves an earlier archive as it was.
    std::ofstream d(argv[1], std::ios::binary), x(argv[2], std::ios::binary);
    d.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    x.write(reinterpret_cast<const char*>(index.data()), static_cast<std::streamsize>(index.size()));
    if (!d || !x) {
        std::fprintf(stderr, "tarvale-storyc: cannot write the archive\n");
        return 1;
    }
    return 0;
}
