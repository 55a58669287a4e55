#pragma once
// Search texts: what the user types into a search box matches itself, also where it holds
// the LIKE wildcards % and _ or the escape character.
#include <QString>

namespace orbisk::data {

// The escape clause that goes right after every "like ?" whose pattern comes from like_*().
inline constexpr const char* kLikeEscape = " escape '\\'";

// Escapes %, _ and \ so that LIKE reads them as themselves.
inline QString like_escaped(const QString& typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (QChar c : typed) {
        if (c == u'%' || c == u'_' || c == u'\\') out += u'\\';
        out += c;
    }
    return out;
}

// "contains" and "starts with" patterns for LIKE.
inline QString like_contains(const QString& typed) { return u'%' + like_escaped(typed) + u'%'; }
inline QString like_starts(const QString& typed) { return like_escaped(typed) + u'%'; }

}  // namespace orbisk::data
