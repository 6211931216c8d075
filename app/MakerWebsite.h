// The web page of the maker's service (Help menu, About window); the
// program's own page is tavoWebsite() of Startup.h.
#pragma once

inline const char* makerWebsite() {
    return "https://lumet.org";
}
