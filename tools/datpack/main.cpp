// Builds an indexed data archive from a readable source: the data resource
// (the records one after another) and its index (little-endian {key,
// offset} pairs in ascending key order).
//
// Usage: tarvale-datpack SOURCE DATA_OUT INDEX_OUT
//
// The source holds records, each starting with a line
//     @@ KEY KIND [ARGUMENT]    or    @@ FIRST-LAST KIND [ARGUMENT]
// KIND is one of
//     text      the lines up to the next "@@" line, joined with CR LF, no
//               terminator; "{key}" is replaced by the record's key (so a
//               range can share one placeholder)
//     zeros N   N zero bytes
//     int16     whitespace-separated numbers as big-endian 16-bit values
// Lines starting with "#" outside text records are comments.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Record {
    std::string kind;
    std::string argument;
    std::vector<std::string> lines;
};

[[noreturn]] void Die(const std::string& message)
{
    std::fprintf(stderr, "tarvale-datpack: %s\n", message.c_str());
    std::exit(1);
}

std::vector<uint8_t> Build(int key, const Record& r)
{
    std::vector<uint8_t> out;
    if (r.kind == "text") {
        std::string joined;
        for (size_t i = 0; i < r.lines.size(); ++i) {
            if (i)
                joined += "\r\n";
            joined += r.lines[i];
        }
        for (size_t at; (at = joined.find("{key}")) != std::string::npos;)
            joined.replace(at, 5, std::to_string(key));
        out.assign(joined.begin(), joined.end());
    } else if (r.kind == "zeros") {
        out.assign(static_cast<size_t>(std::stoul(r.argument)), 0);
    } else if (r.kind == "int16") {
        for (const std::string& line : r.lines) {
            std::istringstream in(line);
            long v;
            while (in >> v) {
                if (v < -32768 || v > 65535)
                    Die("value out of range in record " + std::to_string(key));
                out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
                out.push_back(static_cast<uint8_t>(v & 0xFF));
            }
        }
    } else {
        Die("unknown record kind " + r.kind);
    }
    return out;
}

void Le32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        Die("usage: tarvale-datpack SOURCE DATA_OUT INDEX_OUT");
    std::ifstream in(argv[1]);
    if (!in)
        Die(std::string("cannot read ") + argv[1]);
    std::map<int, Record> records;
    std::vector<int> current;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("@@", 0) == 0) {
            std::istringstream head(line.substr(2));
            std::string keys, kind, argument;
            head >> keys >> kind >> argument;
            int first = std::stoi(keys), last = first;
            if (size_t dash = keys.find('-'); dash != std::string::npos)
                last = std::stoi(keys.substr(dash + 1));
            if (last < first)
                Die("bad key range " + keys);
            current.clear();
            for (int k = first; k <= last; ++k) {
                if (records.count(k))
                    Die("key " + std::to_string(k) + " given twice");
                records[k] = Record{kind, argument, {}};
                current.push_back(k);
            }
            continue;
        }
        if (current.empty()) {
            if (!line.empty() && line[0] != '#')
                Die("text before the first record: " + line);
            continue;
        }
        if (records[current.front()].kind != "text" && (line.empty() || line[0] == '#'))
            continue;
        for (int k : current)
            records[k].lines.push_back(line);
    }
    // Trailing empty lines of a text record are the space before the next
    // record header, not part of the text.
    for (auto& [key, r] : records)
        while (r.kind == "text" && !r.lines.empty() && r.lines.back().empty())
            r.lines.pop_back();

    std::vector<uint8_t> data, index;
    for (const auto& [key, r] : records) {
        Le32(index, static_cast<uint32_t>(key));
        Le32(index, static_cast<uint32_t>(data.size()));
        std::vector<uint8_t> bytes = Build(key, r);
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    std::ofstream d(argv[2], std::ios::binary), x(argv[3], std::ios::binary);
    d.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    x.write(reinterpret_cast<const char*>(index.data()), static_cast<std::streamsize>(index.size()));
    if (!d || !x)
        Die("cannot write the archive");
    return 0;
}
