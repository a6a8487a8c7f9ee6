#pragma once
// Helpers of the conditions tests: a draw archive in memory.
#include <QList>
#include <algorithm>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "app/conditions/impostazioni.h"

namespace quintora::prova {

// Draws 1..R held in memory: draw i holds i % 90 + 1 and the five numbers after it (wrapping).
class ArchivioInMemoria : public quintora::SorgenteArchivio {
public:
    explicit ArchivioInMemoria(int R) {
        for (int i = 1; i <= R; ++i) {
            quintora::Estrazione e;
            e.id = i;
            std::vector<int> n;
            for (int j = 0; j < 6; ++j) n.push_back((i + j - 1) % 90 + 1);
            std::sort(n.begin(), n.end());
            for (int j = 0; j < 6; ++j) e.num[static_cast<std::size_t>(j + 1)] = static_cast<std::int16_t>(n[static_cast<std::size_t>(j)]);
            e.num[7] = 1;
            righe.push_back(e);
        }
    }
    std::vector<quintora::Estrazione> righe;
    bool guasto = false;
    std::vector<std::int32_t> richiesteDa;
    std::optional<std::int32_t> numeroEstrazioni() override {
        if (guasto) return std::nullopt;
        return static_cast<std::int32_t>(righe.size());
    }
    std::optional<std::vector<quintora::Estrazione>> estrazioniDa(std::int32_t idMinimo) override {
        richiesteDa.push_back(idMinimo);
        if (guasto) return std::nullopt;
        std::vector<quintora::Estrazione> r;
        for (const auto& e : righe)
            if (e.id >= idMinimo) r.push_back(e);
        return r;
    }
};

} // namespace quintora::prova
