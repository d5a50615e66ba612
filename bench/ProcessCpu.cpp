/*
 * Reads a process's CPU ticks from /proc and turns the difference between two readings into a
 * share of one core. Start takes the first reading and Print the second, so Start must come first.
 */
#include "ProcessCpu.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

double CpuSeconds(const std::string& pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // The command name may hold spaces; the fields after it are plain.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    // Counting starts at 3, the field right after the command name; 14 and 15 are user and system
    // time in clock ticks, so 150 + 50 ticks at 100 per second give 2 s.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::atof(field.c_str());
        if (i == 15)
            stime = std::atof(field.c_str());
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

CpuSpan::CpuSpan()
{
    const char* server = std::getenv("MORVALIS_XSERVER_PID");
    serverPid_ = server != nullptr ? server : "";
}

void CpuSpan::Start()
{
    self_ = CpuSeconds("self");
    server_ = serverPid_.empty() ? -1 : CpuSeconds(serverPid_);
}

void CpuSpan::Print(double wallSeconds) const
{
    std::printf("cpu %.1f %% of one core\n", 100.0 * (CpuSeconds("self") - self_) / wallSeconds);
    const double server = server_ < 0 ? -1 : CpuSeconds(serverPid_);
    if (server >= 0)
        std::printf("X server cpu %.1f %% of one core\n", 100.0 * (server - server_) / wallSeconds);
}
