#pragma once
#include <string>

namespace shell {

// What the cloud step reports to the boot screen: it sets these, the boot screen shows them.
struct CloudConnection {
    static inline bool CloudConnectionStarted = false;   // a step runs, or has a result not shown yet
    static inline bool CloudConnectionFailed = false;
    static inline bool CloudConnectionSucceded = false;
    static inline bool CloudConnectionCanceled = false;
    static inline std::string ConnectionStatus;

    static void Reset() {
        CloudConnectionStarted = CloudConnectionFailed = CloudConnectionSucceded = CloudConnectionCanceled = false;
        ConnectionStatus.clear();
    }
};

}  // namespace shell
