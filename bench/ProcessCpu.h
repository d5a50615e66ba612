#pragma once

#include <string>

// User + system seconds a process has used, from /proc/PID/stat ("self" for
// this one); -1 when unreadable.
double CpuSeconds(const std::string& pid);
