/*
 * Lays out the listing's slips section and shortens the system name for the reports.
 * ImpaginazioneSchedine keeps a line cursor and an x position, and prossima advances them one slip
 * at a time, wrapping rows and opening pages. PagineAggiunteSchedine walks the same layout only up
 * to the first page break and then counts the remaining pages arithmetically.
 */
#include "engine/printing/impaginazione.h"

#include "engine/printing/quote.h"

namespace quintora {

std::string NomeSistemaStampa(const std::string& percorso) {
    const std::size_t separatore = percorso.find_last_of("/\\");
    if (separatore == std::string::npos) return {};
    const std::string nome = percorso.substr(separatore + 1);
    // A name that differs from its first 21 characters is longer than 21, so it becomes the first
    // 18 and "...".
    if (PrimiCaratteri(nome, 21) != nome) return PrimiCaratteri(nome, 18) + "...";
    return nome;
}

ImpaginazioneSchedine::ImpaginazioneSchedine(std::int32_t cursore) {
    if (cursore > 3300) {
        paginaIniziale_ = true;
        cursore = 120;
    }
    // Example: cursor 3250 gives 3330, so the heading is hidden and the first slip opens a new
    // page.
    intestazione_ = cursore + 80 < 3300;
    yIntestazione_ = cursore;
    cursore_ = cursore + 80;
}

ImpaginazioneSchedine::Posto ImpaginazioneSchedine::prossima() {
    Posto p;
    // After five slips x_ is 2850, so the next slip starts a new row.
    if (x_ > 2500) {
        x_ = 100;
        cursore_ += 700;
    }
    if (cursore_ > 3300) {
        p.paginaNuova = true;
        cursore_ = 200;
    }
    p.x = x_;
    p.y = cursore_;
    x_ += 550;
    return p;
}

std::int64_t PagineAggiunteSchedine(std::int32_t cursore, std::int64_t schede) {
    ImpaginazioneSchedine imp(cursore);
    std::int64_t pagine = imp.paginaNuovaIniziale() ? 1 : 0;
    // The slips up to the first page break; a page opened by the slips holds 25 of them.
    for (std::int64_t k = 0; k < schede; ++k) {
        if (!imp.prossima().paginaNuova) continue;
        // Example: 60 slips from cursor 4000 give oltre 35, so 1 + 1 + 2 = 4 pages.
        const std::int64_t oltre = schede - k - 25;  // slips left once this page is full
        return pagine + 1 + (oltre > 0 ? (oltre + 24) / 25 : 0);
    }
    return pagine;
}

} // namespace quintora
