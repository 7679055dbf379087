#pragma once
// A small JSON value for the command-line driver's output: objects keep the
// order in which their keys were added.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(bool b) : m_kind(Kind::Bool), m_bool(b) {}
    Json(int v) : m_kind(Kind::Number), m_number(v) {}
    Json(int64_t v) : m_kind(Kind::Number), m_number(v) {}
    Json(uint32_t v) : m_kind(Kind::Number), m_number(v) {}
    Json(const char* s) : m_kind(Kind::String), m_string(s) {}
    Json(std::string s) : m_kind(Kind::String), m_string(std::move(s)) {}

    static Json Array() { Json j; j.m_kind = Kind::Array; return j; }
    static Json Object() { Json j; j.m_kind = Kind::Object; return j; }

    // Appends to an array.
    Json& Push(Json v);
    // Sets a key of an object (replacing an earlier value of the same key).
    Json& Set(const std::string& key, Json v);
    // The value of a key, or nullptr.
    const Json* Find(const std::string& key) const;

    std::string Dump() const;

private:
    void DumpTo(std::string& out) const;

    Kind m_kind = Kind::Null;
    bool m_bool = false;
    int64_t m_number = 0;
    std::string m_string;
    std::vector<Json> m_items;
    std::vector<std::pair<std::string, Json>> m_members;
};
