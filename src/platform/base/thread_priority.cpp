#include "platform/base/thread_priority.hpp"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace aq {

void LowerThisThreadsPriority() {
#ifdef __linux__
    // On Linux a thread's nice value is its own, named by its thread id.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

}  // namespace aq
