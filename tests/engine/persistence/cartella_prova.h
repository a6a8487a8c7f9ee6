#pragma once
// A temporary folder for the file tests, removed with everything in it at the end of the test.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace prova {

class CartellaProva {
public:
    CartellaProva() {
        std::random_device caso;
        percorso_ = std::filesystem::temp_directory_path() / ("quintora-prova-" + std::to_string(caso()));
        std::filesystem::create_directories(percorso_);
    }
    ~CartellaProva() {
        std::error_code e;
        std::filesystem::remove_all(percorso_, e);
    }
    std::string file(const std::string& nome) const { return (percorso_ / nome).string(); }
    // How many entries the folder holds (a failed write must leave no temporary file behind).
    int voci() const {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(percorso_), std::filesystem::directory_iterator{}));
    }

private:
    std::filesystem::path percorso_;
};

inline std::string LeggiTutto(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void ScriviTutto(const std::string& percorso, const std::string& byte) {
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f << byte;
}

} // namespace prova
