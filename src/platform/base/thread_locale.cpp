#include "platform/base/thread_locale.hpp"

namespace aq {

CLocaleInThisThread::CLocaleInThisThread()
    : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
    if (c_ != static_cast<locale_t>(0)) {
        previous_ = uselocale(c_);
    }
}

CLocaleInThisThread::~CLocaleInThisThread() {
    if (c_ != static_cast<locale_t>(0)) {
        uselocale(previous_);
        freelocale(c_);
    }
}

}  // namespace aq
