/*
 * Turns a key name into a virtual key code by trying the named keys, then the F keys, a single
 * letter or digit, and last a number below 256.
 */
#include "platform/ui/key_names.h"

#include <cctype>
#include <string>

// Names and F keys must be in capitals; a failure leaves key unchanged.
bool ParseKeyName(std::string_view name, UINT* key)
{
    static const struct {
        const char* name;
        UINT key;
    } names[] = {{"LEFT", VK_LEFT},       {"RIGHT", VK_RIGHT},     {"UP", VK_UP},         {"DOWN", VK_DOWN},
                 {"RETURN", VK_RETURN},   {"ESCAPE", VK_ESCAPE},   {"BACK", VK_BACK},     {"TAB", VK_TAB},
                 {"SPACE", VK_SPACE},     {"SHIFT", VK_SHIFT},     {"CONTROL", VK_CONTROL}, {"ALT", VK_MENU},
                 {"PRIOR", VK_PRIOR},     {"NEXT", VK_NEXT},       {"HOME", VK_HOME},     {"END", VK_END},
                 {"DELETE", VK_DELETE},   {"INSERT", VK_INSERT},   {"APP1", VK_APP1},     {"APP2", VK_APP2},
                 {"APP3", VK_APP3},       {"APP4", VK_APP4}};
    for (const auto& n : names)
        if (name == n.name) {
            *key = n.key;
            return true;
        }
    // "F5" gives VK_F1 + 4, while a lone "F" goes on to the letters.
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::atoi(std::string(name.substr(1)).c_str());
        if (n >= 1 && n <= 24) {
            *key = VK_F1 + UINT(n) - 1;
            return true;
        }
    }
    // Tested before numbers, so "7" is the digit key 0x37; code 7 needs "0x7".
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        *key = UINT(std::toupper(static_cast<unsigned char>(name[0])));
        return true;
    }
    std::string text(name);
    char* end = nullptr;
    // Base 0 takes both "65" and "0x41".
    unsigned long v = std::strtoul(text.c_str(), &end, 0);
    if (!text.empty() && end && *end == 0 && v < 256) {
        *key = UINT(v);
        return true;
    }
    return false;
}
