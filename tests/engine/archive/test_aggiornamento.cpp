// What each draw of a source does to the archive during an update: a table of sources and archives,
// each row with the decisions it must give.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/archive/aggiornamento.h"

using namespace quintora;

namespace {

const std::string Oggi = "2026-12-16";

EstrazioneLetta letta(const std::string& data, NumeriEstrazione n) {
    EstrazioneLetta e;
    e.estrazione = data;
    std::copy(n.begin(), n.begin() + 6, e.numeri.begin());
    e.jolly = n[6];
    return e;
}

const NumeriEstrazione A{1, 2, 3, 4, 5, 6, 7};
const NumeriEstrazione B{10, 20, 30, 40, 50, 60, 70};
const NumeriEstrazione B2{10, 20, 30, 40, 50, 60, 71};  // B with another jolly
const NumeriEstrazione C{11, 22, 33, 44, 55, 66, 77};

// One decision as a line: "2026-12-15 Spostata da 2026-12-16", "2026-12-15 NonPresa: perché".
std::string riga(const DecisioneEstrazione& d) {
    static const char* nomi[] = {"Aggiunta", "Presente", "Diversa", "Spostata", "NonPresa", "Ignorata"};
    std::ostringstream s;
    s << d.data << ' ' << nomi[static_cast<int>(d.esito)];
    if (d.esito == EsitoEstrazione::Diversa) s << " da " << TestoNumeri(d.archivio);
    if (d.esito == EsitoEstrazione::Spostata) s << " da " << d.daData;
    if (d.esito == EsitoEstrazione::NonPresa) s << ": " << d.perche;
    return s.str();
}

struct Caso {
    const char* nome;
    FonteEstrazioni fonte;
    std::vector<EstrazioneInArchivio> archivio;
    std::vector<std::string> attese;
};

FonteEstrazioni pagina(int anno, std::vector<EstrazioneLetta> e, std::vector<EstrazioneIllegibile> scartate = {}) {
    FonteEstrazioni f;
    f.anno = anno;
    f.estrazioni = std::move(e);
    f.scartate = std::move(scartate);
    return f;
}

FonteEstrazioni file(std::vector<EstrazioneLetta> e) {
    FonteEstrazioni f;
    f.daFile = true;
    f.estrazioni = std::move(e);
    return f;
}

} // namespace

TEST(DecidiFonte, OgniEstrazioneDellaFonte) {
    const Caso casi[] = {
        {"nuove, in ordine di data",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-12", B)}),
         {{"2026-12-10", C}},
         {"2026-12-12 Aggiunta", "2026-12-15 Aggiunta"}},
        {"già presenti, o diverse da quella in archivio",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-12", B2)}),
         {{"2026-12-12", B}, {"2026-12-15", A}},
         {"2026-12-12 Diversa da 10 20 30 40 50 60 jolly 70", "2026-12-15 Presente"}},
        {"memorizzata il giorno dopo: spostata alla data della pagina",
         pagina(2026, {letta("2026-12-12", B), letta("2026-12-15", A)}),
         {{"2026-12-12", B}, {"2026-12-16", A}},
         {"2026-12-12 Presente", "2026-12-15 Spostata da 2026-12-16"}},
        {"memorizzata sette giorni dopo, nel file tmp.txt",
         file({letta("2026-12-08", A)}),
         {{"2026-12-15", A}},
         {"2026-12-08 Spostata da 2026-12-15"}},
        {"otto giorni dopo è un'altra estrazione",
         pagina(2026, {letta("2026-12-07", A)}),
         {{"2026-12-15", A}},
         {"2026-12-07 Aggiunta"}},
        {"un giorno prima non si sposta",
         pagina(2026, {letta("2026-12-15", A)}),
         {{"2026-12-14", A}},
         {"2026-12-15 Aggiunta"}},
        {"la pagina riporta anche il giorno dopo: due estrazioni",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-16", C)}),
         {{"2026-12-16", A}},
         {"2026-12-15 Aggiunta", "2026-12-16 Diversa da 1 2 3 4 5 6 jolly 7"}},
        {"il giorno dopo è illegibile sulla pagina: riportato anch'esso",
         pagina(2026, {letta("2026-12-15", A)}, {{"2026-12-16", true, false, "un numero è ripetuto"}}),
         {{"2026-12-16", A}},
         {"2026-12-15 Aggiunta", "2026-12-16 Ignorata"}},
        // The morning after: the page announces today's draw, not drawn yet, and the player has
        // stored yesterday's under today.
        {"memorizzata oggi, la pagina annuncia l'estrazione di oggi senza numeri",
         pagina(2026, {letta("2026-12-15", A)}, {{"2026-12-16", true, true, "mancano dei numeri"}}),
         {{"2026-12-16", A}},
         {"2026-12-15 Spostata da 2026-12-16", "2026-12-16 Ignorata"}},
        {"un'estrazione passata senza numeri sulla pagina è un'estrazione",
         pagina(2026, {letta("2026-12-12", A)}, {{"2026-12-15", true, true, "mancano dei numeri"}}),
         {{"2026-12-15", A}},
         {"2026-12-12 Aggiunta", "2026-12-15 Ignorata"}},
        {"solo i numeri uguali e il jolly: un altro jolly non è la stessa estrazione",
         pagina(2026, {letta("2026-12-15", B2)}),
         {{"2026-12-16", B}},
         {"2026-12-15 Aggiunta"}},
        {"una copia si sposta una volta sola",
         pagina(2026, {letta("2026-12-12", A), letta("2026-12-14", A)}),
         {{"2026-12-16", A}},
         {"2026-12-12 Spostata da 2026-12-16", "2026-12-14 Aggiunta"}},
        {"una data due volte con numeri diversi: nessuna delle due",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-12", B), letta("2026-12-15", C)}),
         {},
         {"2026-12-12 Aggiunta", "2026-12-15 NonPresa: è riportata due volte con numeri diversi sulla pagina",
          "2026-12-15 NonPresa: è riportata due volte con numeri diversi sulla pagina"}},
        {"una data due volte con numeri diversi, nel file",
         file({letta("2026-12-15", A), letta("2026-12-15", B)}),
         {{"2026-12-16", A}},
         {"2026-12-15 NonPresa: è riportata due volte con numeri diversi nel file tmp.txt",
          "2026-12-15 NonPresa: è riportata due volte con numeri diversi nel file tmp.txt"}},
        {"una data due volte uguale: una sola",
         file({letta("2026-12-15", A), letta("2026-12-15", A)}),
         {},
         {"2026-12-15 Aggiunta", "2026-12-15 Presente"}},
        {"una data due volte, l'archivio la ha: confrontate con la sua",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-15", C)}),
         {{"2026-12-15", A}},
         {"2026-12-15 Presente", "2026-12-15 Diversa da 1 2 3 4 5 6 jolly 7"}},
        {"diversa da una appena entrata da un'altra fonte",
         pagina(2026, {letta("2026-12-15", B)}),
         {{"2026-12-15", A, true}},
         {"2026-12-15 NonPresa: in archivio è appena entrata 1 2 3 4 5 6 jolly 7 da un'altra fonte, sulla pagina è "
          "10 20 30 40 50 60 jolly 70"}},
        {"sulla pagina di un altro anno",
         pagina(2026, {letta("2006-10-13", A)}),
         {{"2006-10-20", A}},
         {"2006-10-13 NonPresa: è sulla pagina del 2026, non su quella del suo anno"}},
        {"il file tmp.txt dà qualunque anno",
         file({letta("2006-10-13", A)}),
         {},
         {"2006-10-13 Aggiunta"}},
        {"fuori dal periodo del gioco",
         pagina(2026, {letta("2026-12-17", A), letta("1997-12-02", B)}),
         {},
         {"1997-12-02 Ignorata", "2026-12-17 Ignorata"}},
        {"a cavallo dell'anno: memorizzata a gennaio, estratta il 31 dicembre",
         pagina(2025, {letta("2025-12-31", A)}),
         {{"2026-01-02", A}},
         {"2025-12-31 Spostata da 2026-01-02"}},
    };
    for (const Caso& c : casi) {
        std::vector<std::string> righe;
        for (const auto& d : DecidiFonte(c.fonte, c.archivio, Oggi)) righe.push_back(riga(d));
        EXPECT_EQ(righe, c.attese) << c.nome;
    }
}

TEST(DecidiFonte, ElementiIllegibili) {
    // Announced for today without numbers or for a later day: nothing to say; a past one is told,
    // unless the archive has its date all the same; one whose date can't be read is always told.
    const FonteEstrazioni f = pagina(2026, {letta("2026-12-12", A)},
                                     {{"2026-12-16", true, true, "mancano dei numeri"},
                                      {"2026-12-16", true, false, "un numero è ripetuto"},
                                      {"2026-12-19", true, true, "mancano dei numeri"},
                                      {"2026-12-10", true, true, "mancano dei numeri"},
                                      {"2026-12-09", true, false, "il jolly è uno dei sei numeri"},
                                      {"2026-12-12", true, false, "un numero è ripetuto"},
                                      {"2/12/2026", false, false, "la data non si legge"}});
    std::vector<std::string> righe;
    for (const auto& d : DecidiFonte(f, {{"2026-12-09", C}}, Oggi)) righe.push_back(riga(d));
    EXPECT_EQ(righe, (std::vector<std::string>{"2026-12-12 Aggiunta", "2026-12-16 Ignorata",
                                               "2026-12-16 NonPresa: un numero è ripetuto", "2026-12-19 Ignorata",
                                               "2026-12-10 NonPresa: mancano dei numeri", "2026-12-09 Ignorata",
                                               "2026-12-12 Ignorata", "2/12/2026 NonPresa: la data non si legge"}));
}

TEST(DecidiFonte, DataDopo) {
    struct C { const char* data; int giorni; const char* attesa; };
    for (const C c : {C{"2026-12-16", 7, "2026-12-23"}, C{"2026-12-28", 7, "2027-01-04"}, C{"2024-02-25", 7, "2024-03-03"},
                      C{"2025-02-25", 7, "2025-03-04"}, C{"2026-01-01", 0, "2026-01-01"},
                      C{"2026-01-03", -7, "2025-12-27"}, C{"2024-03-03", -7, "2024-02-25"}})
        EXPECT_EQ(DataDopo(c.data, c.giorni), c.attesa) << c.data;
}
