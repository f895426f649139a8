#pragma once
// The "C" locale for the calling thread while this lives, whatever the process's locale is or
// becomes meanwhile. The game keeps the "C" locale, but SDL's X11 start sets the user's for a
// moment; a thread reading files beside it would otherwise race with that, and could read
// "0.5" as 0 under a decimal comma.

#include <locale.h>

namespace aq {

class CLocaleInThisThread {
  public:
    CLocaleInThisThread();
    ~CLocaleInThisThread();
    CLocaleInThisThread(const CLocaleInThisThread&) = delete;
    CLocaleInThisThread& operator=(const CLocaleInThisThread&) = delete;

  private:
    locale_t c_ = static_cast<locale_t>(0);
    locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace aq
