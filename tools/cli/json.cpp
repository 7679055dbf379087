/*
 * Builds a tree of JSON values and writes it as compact text. Push and Set take their value by
 * copy or move, so a parent owns its children and later changes to the caller's object do not
 * reach it. The kind alone decides what is written, so containers must start from Json::Array() or
 * Json::Object().
 */
#include "tools/cli/json.h"

#include <cstdio>

Json& Json::Push(Json v)
{
    m_items.push_back(std::move(v));
    return *this;
}

Json& Json::Set(const std::string& key, Json v)
{
    // A replaced key keeps its place: setting a, b and a again still writes a first.
    for (auto& member : m_members) {
        if (member.first == key) {
            member.second = std::move(v);
            return *this;
        }
    }
    m_members.emplace_back(key, std::move(v));
    return *this;
}

// The pointer leads into m_members, so a later Set that adds a key can invalidate it.
const Json* Json::Find(const std::string& key) const
{
    for (const auto& member : m_members)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

namespace {

void Quote(std::string& out, const std::string& s)
{
    out += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and do not pass the
    // control-character test below.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

} // namespace

// Recurses through children, appending to one shared string; an empty container gives [] or {}.
void Json::DumpTo(std::string& out) const
{
    switch (m_kind) {
    case Kind::Null: out += "null"; break;
    case Kind::Bool: out += m_bool ? "true" : "false"; break;
    case Kind::Number: out += std::to_string(m_number); break;
    case Kind::String: Quote(out, m_string); break;
    case Kind::Array:
        out += '[';
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (i)
                out += ',';
            m_items[i].DumpTo(out);
        }
        out += ']';
        break;
    case Kind::Object:
        out += '{';
        for (size_t i = 0; i < m_members.size(); ++i) {
            if (i)
                out += ',';
            Quote(out, m_members[i].first);
            out += ':';
            m_members[i].second.DumpTo(out);
        }
        out += '}';
        break;
    }
}

std::string Json::Dump() const
{
    std::string out;
    DumpTo(out);
    return out;
}
