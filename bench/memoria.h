#pragma once
// The memory a benchmark measures: this process's resident memory and its peak, from
// /proc/self/status, with the peak set back to what is resident now before each measured run.
#include <fstream>
#include <string>

namespace quintora::bench {

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
inline long kbDiStato(const char* chiave) {
    std::ifstream f("/proc/self/status");
    std::string riga;
    while (std::getline(f, riga))
        if (riga.rfind(chiave, 0) == 0) return std::stol(riga.substr(std::string(chiave).size()));
    return -1;
}

// Sets the peak (VmHWM) back to the resident memory of now.
inline void azzeraPicco() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

} // namespace quintora::bench
