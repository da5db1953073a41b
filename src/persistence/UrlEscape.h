#pragma once
#include <string>

// Form-value percent encoding of string prefs in text dumps and server copies: ASCII letters,
// digits and "-_.~" stay as they are, a space becomes "+", every other byte (UTF-8 included)
// becomes "%XX" in upper-case hex. Unescaping also accepts lower-case hex and keeps a "%"
// that is not followed by two hex digits as it is, so any text survives a round trip.
std::string UrlEscape(const std::string& text);
std::string UrlUnescape(const std::string& text);
