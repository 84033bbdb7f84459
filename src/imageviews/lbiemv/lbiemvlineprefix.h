#pragma once

#include <QString>

#include <cstdint>

// What goes before an entry's title in its line; none: the text kept is the whole line.
enum class LbiemvLinePrefix : std::uint8_t {
    none,
    space, // " "
    plus, // "[+]", a row entry in the prefixed lines
    spaces, // five spaces, a free entry in the prefixed lines
};

inline QString line_prefix_text(LbiemvLinePrefix prefix)
{
    switch (prefix) {
    case LbiemvLinePrefix::space:
        return QStringLiteral(" ");
    case LbiemvLinePrefix::plus:
        return QStringLiteral("[+]");
    case LbiemvLinePrefix::spaces:
        return QStringLiteral("     ");
    case LbiemvLinePrefix::none:
        break;
    }
    return {};
}
