#pragma once
// Helpers of the conditions tests: a scripted message layer and a draw archive in memory.
#include <QList>
#include <algorithm>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "app/conditions/impostazioni.h"
#include "platform/messaggi.h"

namespace prova {

// Answers message and input boxes from a script and records what was shown.
class MessaggiScriptati : public quintora::InterfacciaUtente {
public:
    MessaggiScriptati() { quintora::InstallaInterfacciaUtente(this); }
    ~MessaggiScriptati() override { quintora::InstallaInterfacciaUtente(nullptr); }

    std::deque<quintora::Risposta> risposte;        // next answers of message boxes (OK when empty)
    std::deque<std::optional<QString>> input;       // next input-box texts; nullopt = cancelled
    QList<quintora::RichiestaMsgBox> mostrati;
    QList<quintora::RichiestaInputBox> chiesti;

    quintora::Risposta msgBox(const quintora::RichiestaMsgBox& r) override {
        mostrati << r;
        if (risposte.empty()) return quintora::Risposta::OK;
        const auto a = risposte.front();
        risposte.pop_front();
        return a;
    }
    QString inputBox(const quintora::RichiestaInputBox& r, bool& annullato) override {
        chiesti << r;
        std::optional<QString> t;
        if (!input.empty()) {
            t = input.front();
            input.pop_front();
        }
        annullato = !t.has_value();
        return t.value_or(QString());
    }
    QString apriFile(const quintora::RichiestaFile&) override { return {}; }
    QString salvaFile(const quintora::RichiestaFile&) override { return {}; }
};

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

} // namespace prova
