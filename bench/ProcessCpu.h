#pragma once

#include <string>

// User + system seconds a process has used, from /proc/PID/stat ("self" for
// this one); -1 when unreadable.
double CpuSeconds(const std::string& pid);

// The CPU this process, and the X server named by MORVALIS_XSERVER_PID if
// set, use over a span of wall time; printed as the measuring scripts read it.
class CpuSpan {
public:
    CpuSpan();
    void Start();
    // "cpu N % of one core", then "X server cpu N % of one core" when known.
    void Print(double wallSeconds) const;

private:
    std::string serverPid_;
    double self_ = 0;
    double server_ = -1;
};
